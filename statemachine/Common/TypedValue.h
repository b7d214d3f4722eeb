#ifndef ORV_COMMON_TYPEDVALUE_H
#define ORV_COMMON_TYPEDVALUE_H

#include <cstdint>
#include <cstring>
#include <string>

// One value of a data-model type, tagged with its type code (0 INT8 ...
// 6 REAL; 7 when no value was set), as the simulation shows it.
class TypedValue
{
public:
    TypedValue() = default;
    TypedValue(int8_t value) { setInt8(value); }
    TypedValue(int16_t value) { setInt16(value); }
    TypedValue(int32_t value) { setInt32(value); }
    TypedValue(uint8_t value) { setUInt8(value); }
    TypedValue(uint16_t value) { setUInt16(value); }
    TypedValue(uint32_t value) { setUInt32(value); }
    TypedValue(double value) { setReal(value); }

    int type() const { return type_; }

    void setInt8(int8_t value) { set(0, value); }
    void setInt16(int16_t value) { set(1, value); }
    void setInt32(int32_t value) { set(2, value); }
    void setUInt8(uint8_t value) { set(3, value); }
    void setUInt16(uint16_t value) { set(4, value); }
    void setUInt32(uint32_t value) { set(5, value); }
    void setReal(double value) { set(6, value); }

    // The payload read as the getter's type whatever the tag; ok (when given)
    // tells whether the tag is the getter's own.
    int8_t toInt8(bool *ok = nullptr) const { return get<int8_t>(0, ok); }
    int16_t toInt16(bool *ok = nullptr) const { return get<int16_t>(1, ok); }
    int32_t toInt32(bool *ok = nullptr) const { return get<int32_t>(2, ok); }
    uint8_t toUInt8(bool *ok = nullptr) const { return get<uint8_t>(3, ok); }
    uint16_t toUInt16(bool *ok = nullptr) const { return get<uint16_t>(4, ok); }
    uint32_t toUInt32(bool *ok = nullptr) const { return get<uint32_t>(5, ok); }
    double toReal(bool *ok = nullptr) const { return get<double>(6, ok); }

    // Integers in decimal (8-bit ones as numbers, not characters), reals as
    // printf's %g; "undefined" for any other tag.
    std::string toString() const;

private:
    // The payload is raw bytes so that a getter may read it as any type.
    template <typename T>
    void set(int type, T value)
    {
        static_assert(sizeof(T) <= sizeof(value_), "payload too small");
        type_ = type;
        std::memset(value_, 0, sizeof(value_));
        std::memcpy(value_, &value, sizeof(T));
    }

    template <typename T>
    T get(int type, bool *ok) const
    {
        if (ok)
            *ok = type_ == type;
        T value;
        std::memcpy(&value, value_, sizeof(T));
        return value;
    }

    int type_ = 7;
    unsigned char value_[8] = {};
};

#endif
