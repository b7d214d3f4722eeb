#ifndef ORV_CODEGENERATOR_ACTIONSTATEMENTS_H
#define ORV_CODEGENERATOR_ACTIONSTATEMENTS_H

#include <QString>
#include <QStringList>

#include <vector>

// One statement of an action as target C takes it over.
struct ActionStatement
{
    QString code;         // on one line, its comments blanked out, without ";"; empty for a line of comments
    QString written;      // as the user wrote it, trimmed, ended by ";" unless by a block
    QStringList comments; // its comments, and those after it on its line, as block comments
};

// The statements of an action: a statement ends at ";" outside brackets,
// braces, comments and literals, or at the end of its line unless it cannot
// end there (an open bracket, a last operator, a control statement's head,
// else, do). Blank statements are left out; comments standing on their own
// lines are kept as statements without code.
std::vector<ActionStatement> actionStatements(const QString &action);

// A guard with its comments blanked out, trimmed, without its trailing ";".
QString guardCode(const QString &guard);

#endif
