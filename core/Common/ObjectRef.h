#ifndef LXGUI_COMMON_OBJECTREF_H
#define LXGUI_COMMON_OBJECTREF_H

// A reference to a panel object by its position, which stays meaningful when
// the object is deleted and made again. Only GUI makes and resolves them.
class ObjectRef
{
public:
    enum Kind { kInvalid = 0, kFrame = 1, kElement = 2, kInput = 3, kOutput = 4 };

    ObjectRef(Kind kind = kInvalid, int index = 0) : kind_(kind), index_(index) {}

    Kind kind() const { return kind_; }
    int index() const { return index_; }

    // Valid: a kind other than kInvalid and a position in a list (not -1).
    bool isValid() const { return kind_ != kInvalid && index_ >= 0; }
    explicit operator bool() const { return isValid(); }
    bool operator!() const { return !isValid(); }
    bool operator==(const ObjectRef &other) const { return kind_ == other.kind_ && index_ == other.index_; }
    bool operator!=(const ObjectRef &other) const { return !(*this == other); }

private:
    Kind kind_;
    int index_;
};

#endif
