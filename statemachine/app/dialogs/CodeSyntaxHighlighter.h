#ifndef ORV_APP_DIALOGS_CODESYNTAXHIGHLIGHTER_H
#define ORV_APP_DIALOGS_CODESYNTAXHIGHLIGHTER_H

#include <QColor>
#include <QSyntaxHighlighter>
#include <QVector>

// Colours the foreground of fixed keywords (plain, case-sensitive substrings)
// and of regular-expression matches; later rules paint over earlier ones.
class CodeSyntaxHighlighter : public QSyntaxHighlighter
{
public:
    explicit CodeSyntaxHighlighter(QObject *parent = nullptr);

    void addKeywordRule(const QString &keyword, const QColor &colour);
    void addRegExpRule(const QString &pattern, const QColor &colour);

protected:
    void highlightBlock(const QString &text) override;

private:
    struct HighlightRule
    {
        QString pattern;
        bool regExp;
        QColor colour;
    };

    void applyRule(const HighlightRule &rule, const QString &text);

    QVector<HighlightRule> rules_;
};

#endif
