#ifndef ORV_CODEGENERATOR_VARIABLETABLE_H
#define ORV_CODEGENERATOR_VARIABLETABLE_H

#include <string>
#include <vector>

class AttributeList;

// The generated variable names of one data-model list: row i holds the
// elements of entry i (name_i, or name_i[k] for an array), with type and size.
// Used for the members of the generated input, output and local records.
class VariableTable
{
public:
    struct Entry
    {
        std::string name;
        int typeCode;
        int multiplicity;
    };

    explicit VariableTable(const std::string &name = "noname", const std::string &typeName = "notype");

    // Rebuilds the rows from the list; an entry of multiplicity below 1 keeps
    // an empty row so that row i still belongs to entry i.
    void fill(const AttributeList &list);

    // Name of element j of row i; "" when either is out of range.
    std::string elementName(int i, int j) const;
    std::string elementName(int i) const;
    // The entry's variable name without element index.
    std::string baseName(int i) const;
    // Name of row i's type in an environment of OrvTypes; "" for no element.
    std::string typeName(int i, int environment) const;
    // Decimal multiplicity of row i; "" for no element.
    std::string sizeText(int i) const;

    const std::string &name() const { return name_; }
    void setName(const std::string &name) { name_ = name; }
    // The C type of the record, kept for the owner.
    const std::string &typeName() const { return typeName_; }
    void setTypeName(const std::string &typeName) { typeName_ = typeName; }
    const std::vector<std::vector<Entry>> &rows() const { return rows_; }

private:
    // Element 0 of row i, or null.
    const Entry *firstElement(int i) const;

    std::string name_;
    std::string typeName_;
    std::vector<std::vector<Entry>> rows_;
};

#endif
