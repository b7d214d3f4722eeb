/*
 * Builds variable names for a data-model list once, in fill, and answers later queries from the
 * stored rows. The queries return empty text for a row or element that does not exist, so callers
 * need no range check of their own.
 */
#include "Common/CodeGenerator/VariableTable.h"

#include "Common/AttributeList.h"
#include "Common/OrvTypes.h"

VariableTable::VariableTable(const std::string &name, const std::string &typeName)
    : name_(name), typeName_(typeName)
{
}

void VariableTable::fill(const AttributeList &list)
{
    rows_.clear();
    for (int i = 0; i < list.size(); ++i) {
        const AttributeData &data = list.at(i);
        const std::string base = name_ + "_" + std::to_string(i);
        std::vector<Entry> row;
        // For a table named "in", entry 2 with multiplicity 3 gives in_2[0], in_2[1] and in_2[2],
        // while multiplicity 1 gives plain in_2. Each element repeats the full multiplicity, so
        // the first one is enough for sizeText.
        if (data.multiplicity == 1) {
            row.push_back({base, data.type, 1});
        } else {
            for (int k = 0; k < data.multiplicity; ++k)
                row.push_back({base + "[" + std::to_string(k) + "]", data.type, data.multiplicity});
        }
        rows_.push_back(row);
    }
}

std::string VariableTable::elementName(int i, int j) const
{
    if (i < 0 || i >= static_cast<int>(rows_.size()) || j < 0 || j >= static_cast<int>(rows_[i].size()))
        return std::string();
    return rows_[i][j].name;
}

std::string VariableTable::elementName(int i) const
{
    return elementName(i, 0);
}

std::string VariableTable::baseName(int i) const
{
    const std::string name = elementName(i);
    // Without a bracket, find returns npos and substr keeps the whole name.
    return name.substr(0, name.find('['));
}

std::string VariableTable::typeName(int i, int environment) const
{
    const Entry *first = firstElement(i);
    return first ? OrvTypes::typeName(first->typeCode, environment) : std::string();
}

std::string VariableTable::sizeText(int i) const
{
    const Entry *first = firstElement(i);
    return first ? std::to_string(first->multiplicity) : std::string();
}

const VariableTable::Entry *VariableTable::firstElement(int i) const
{
    if (i < 0 || i >= static_cast<int>(rows_.size()) || rows_[i].empty())
        return nullptr;
    // Points into rows_, so it must not be kept across a call of fill.
    return &rows_[i][0];
}
