/*
 * Paints each text block by running the rules over it in the order they were added. Every rule
 * scans the block from left to right and colours its matches, so where two rules meet, the one
 * added last decides the colour.
 */
#include "app/dialogs/CodeSyntaxHighlighter.h"

#include <QRegExp>

CodeSyntaxHighlighter::CodeSyntaxHighlighter(QObject *parent)
    : QSyntaxHighlighter(parent)
{
}

void CodeSyntaxHighlighter::addKeywordRule(const QString &keyword, const QColor &colour)
{
    rules_.append({keyword, false, colour});
}

void CodeSyntaxHighlighter::addRegExpRule(const QString &pattern, const QColor &colour)
{
    rules_.append({pattern, true, colour});
}

void CodeSyntaxHighlighter::highlightBlock(const QString &text)
{
    for (const HighlightRule &rule : qAsConst(rules_))
        applyRule(rule, text);
}

// An empty keyword, or an empty match of an expression, colours nothing.
void CodeSyntaxHighlighter::applyRule(const HighlightRule &rule, const QString &text)
{
    if (rule.pattern.isEmpty())
        return;
    const QRegExp expression(rule.pattern, Qt::CaseSensitive, QRegExp::RegExp);
    int position = 0;
    while (position <= text.length()) {
        int index = 0;
        int length = 0;
        if (rule.regExp) {
            index = expression.indexIn(text, position);
            length = expression.matchedLength();
        } else {
            index = text.indexOf(rule.pattern, position, Qt::CaseSensitive);
            length = rule.pattern.length();
        }
        if (index < 0)
            return;
        if (length > 0)
            setFormat(index, length, rule.colour);
        // Going on behind the match means that matches of one rule do not overlap. The step is at
        // least 1, since an expression such as x* matches "ab" at 0 with length 0 and would
        // otherwise be found there forever.
        position = index + qMax(length, 1);
    }
}
