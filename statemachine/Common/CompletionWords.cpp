/*
 * Produces word lists from the entries of a data model. Two of the functions append to the list
 * they are given, and inputEventNames replaces it. A null model or list adds nothing.
 */
#include "Common/CompletionWords.h"

#include "Common/DataModel.h"

#include <QObject>

namespace {

QString aliasOf(const AttributeData &entry)
{
    // Latin-1 maps each byte to one character, so an alias converts without loss whatever its
    // bytes are.
    return QString::fromLatin1(entry.alias.c_str(), int(entry.alias.size()));
}

// prefix(name) for every entry; an array gives one word per element.
void appendVariableWords(const AttributeList &list, const QString &prefix, bool expandArrays,
                         QStringList &words)
{
    for (int i = 0; i < list.size(); ++i) {
        const AttributeData &entry = list.at(i);
        const QString name = entry.alias.empty() ? QString::number(i) : aliasOf(entry);
        const QString word = prefix + QLatin1Char('(') + name + QLatin1Char(')');
        // An input "speed" of multiplicity 3 gives In(speed)(0), In(speed)(1) and In(speed)(2).
        // Below 2 the word carries no element index, and this also covers a multiplicity of 0.
        if (!expandArrays || entry.multiplicity < 2) {
            words.append(word);
            continue;
        }
        for (int k = 0; k < entry.multiplicity; ++k)
            words.append(word + QObject::tr("(%1)").arg(k));
    }
}

} // namespace

void appendAttributeNames(const AttributeList *list, QStringList &words)
{
    if (!list)
        return;
    for (int i = 0; i < list->size(); ++i)
        words.append(aliasOf(list->at(i)));
}

void buildCompletionWords(const DataModel *dataModel, QStringList &words)
{
    if (!dataModel)
        return;
    appendVariableWords(dataModel->inputs_, QStringLiteral("In"), true, words);
    appendVariableWords(dataModel->outputs_, QStringLiteral("Out"), true, words);
    appendVariableWords(dataModel->localVariables_, QStringLiteral("Var"), true, words);
    // Events pass false and get one word each, whatever their multiplicity.
    appendVariableWords(dataModel->outputEvents_, QStringLiteral("Event"), false, words);
}

void inputEventNames(const DataModel *dataModel, QStringList &names)
{
    // Cleared before the null test, so that a missing model leaves an empty list and not the names
    // of an earlier one.
    names.clear();
    if (!dataModel)
        return;
    const AttributeList &events = dataModel->inputEvents_;
    for (int i = 0; i < events.size(); ++i) {
        if (!events.at(i).alias.empty())
            names.append(aliasOf(events.at(i)));
    }
}
