#ifndef ORV_COMMON_COMPLETIONWORDS_H
#define ORV_COMMON_COMPLETIONWORDS_H

#include <QStringList>

class AttributeList;
class DataModel;

// Word lists for the completers of the action, guard and event editors,
// spelled the way actions and guards refer to the data model.

// Appends the alias of every entry, empty ones included.
void appendAttributeNames(const AttributeList *list, QStringList &words);

// Appends In(name), Out(name) and Var(name) for the inputs, outputs and local
// variables, one word per element for arrays, then Event(name) for the
// output events. An entry without alias is named by its index.
void buildCompletionWords(const DataModel *dataModel, QStringList &words);

// Replaces names by the non-empty aliases of the input events.
void inputEventNames(const DataModel *dataModel, QStringList &names);

#endif
