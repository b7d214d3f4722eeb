#ifndef ORV_CODEGENERATOR_ACCESSPARSER_H
#define ORV_CODEGENERATOR_ACCESSPARSER_H

#include <string>

class AttributeList;

// Finds one data access of action code, such as In(speed) or Out(2)(i): the
// access word, the entry (alias or index) in brackets and an optional element
// in a second bracket. Aliases of the list are read as their entry's index.
class AccessParser
{
public:
    enum Status { Found = 0, NotFound = 1, Malformed = 2 };

    AccessParser(const std::string &keyword, char open, char close, const AttributeList *list);

    // Parses the first occurrence of the keyword in text outside its
    // literals and comments (there it is the user's text). True with the
    // entry's index and the element text (empty when none) when it is a well
    // formed access; false with status NotFound or Malformed otherwise.
    bool find(const std::string &text, int &index, std::string &element);

    // Where the last access found starts, and its length up to its last bracket.
    unsigned position() const { return position_; }
    unsigned length() const { return length_; }
    int status() const { return status_; }

private:
    bool fail(int status, int &index, std::string &element);
    // The entry or element text with an alias of the list turned into its index.
    std::string resolveAlias(const std::string &text) const;

    std::string keyword_;
    char open_;
    char close_;
    const AttributeList *list_;
    unsigned length_ = 0;
    unsigned position_ = 0;
    int status_ = NotFound;
};

// Reads a decimal integer as the access syntax does: leading white space and
// a sign accepted, anything after the number ignored. False when no digit
// follows.
bool readAccessNumber(const std::string &text, long &value);

// How translations name an access of word that the parser finds malformed:
// with the piece of the user's code that holds it, as written
// ("Malformed In in Index").
std::string malformedAccessMessage(const std::string &word, const std::string &written);

#endif
