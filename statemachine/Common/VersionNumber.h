#ifndef ORV_COMMON_VERSIONNUMBER_H
#define ORV_COMMON_VERSIONNUMBER_H

#include <string>
#include <vector>

// A dotted version number such as "2.1". The components and the valid flag
// are independent: a text that fails to parse keeps the components read
// before the failure, and only setVersion touches the flag.
class VersionNumber
{
public:
    explicit VersionNumber(const std::string &text = std::string());

    bool setVersion(const std::string &text);
    bool isValid() const { return valid_; }
    std::string toString() const;

    // Exact comparison of the component lists.
    bool operator==(const VersionNumber &other) const;
    bool operator!=(const VersionNumber &other) const;

    // Ordering in which missing trailing components count as 0.
    bool operator<(const VersionNumber &other) const;
    bool operator>=(const VersionNumber &other) const;
    bool operator>(const VersionNumber &other) const;
    bool operator<=(const VersionNumber &other) const;

    // True when this version is not newer than current by major and minor.
    bool isCompatibleWith(const VersionNumber &current) const;
    bool hasSameMajor(const VersionNumber &other) const;

    VersionNumber &setNumbers(const std::vector<int> &numbers);
    const std::vector<int> &numbers() const { return numbers_; }

private:
    // Negative, zero or positive as this is below, equal to or above other.
    int compare(const VersionNumber &other) const;

    std::vector<int> numbers_;
    bool valid_ = false;
};

#endif
