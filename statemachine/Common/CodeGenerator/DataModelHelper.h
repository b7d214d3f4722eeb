#ifndef ORV_CODEGENERATOR_DATAMODELHELPER_H
#define ORV_CODEGENERATOR_DATAMODELHELPER_H

#include "Common/CodeGenerator/CodeTokens.h"
#include "Common/DataStructures/OrvError.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class AttributeList;
class DataModel;
class SuperStateData;

// The code names that target code gives a machine's data model (Getin_x,
// Setout_y, Getout_y, local variable names), the declarations of the local
// variables, the access macros that map those names onto the generated input
// and output records, and the translation of user actions and guards into
// target C over those names. Every target generator uses this one object so
// that the names agree across the files it writes.
class DataModelHelper
{
public:
    // One of the code-name getters below.
    typedef QString (DataModelHelper::*NameGetter)(int) const;

    explicit DataModelHelper(const DataModel *dataModel);

    // Rebuilds the code names and local declarations from the model; an
    // entry is named by its trimmed alias, or by the list's base word and its
    // index when the alias is blank.
    void buildNames(const DataModel *dataModel);

    // Code names by entry index; "" for an index outside the list.
    QString inputGetter(int i) const;
    QString outputSetter(int i) const;
    QString outputGetter(int i) const;
    QString localName(int i) const;

    // The local declarations, one a line, each behind indent tabs; a model
    // without local variables declares "char dummy;" so that a record of
    // them is never empty.
    QString localDeclarations(int indent) const;

    // "#define" access macros of every input and output. useAliases false:
    // members in_i / out_j of owner.inputRecord and owner.outputRecord;
    // useAliases true: members named by alias, records subscripted by the
    // instance parameter when one is given. defined false makes each macro
    // expand to a WARNING_... identifier that the target compiler reports.
    QString accessMacros(const DataModel *dataModel, const QString &inputRecord, const QString &outputRecord,
                         const QString &instanceParameter, const QString &owner, bool defined,
                         bool useAliases) const;

    // Translates an action (statements true) or a guard expression (false)
    // in place into target C. Local variables are written behind localPrefix;
    // instance, when not empty, becomes the first argument of every macro.
    // Its line joins are removed first, and access words count only outside
    // literals and comments. An action becomes one line per statement (see
    // actionStatements), its comments behind it as block comments; a guard
    // loses its comments and a trailing ";". False when an access could not
    // be translated: error() then holds the message of the last failure,
    // quoting the piece as written; the text is translated as far as
    // possible. untranslated, when given, receives each statement (as
    // written, ended by ";" unless by a block) or guard whose target C
    // does not do what it says: a statement removed, an assignment whose
    // left side is neither one output or local access nor one plain name,
    // an output written anywhere but by a whole statement (Out(x) = v,
    // Out(x) op= v, Out(x)++, --Out(x), also as the body of a control
    // statement), a setter's value with a comma outside brackets or nothing,
    // a value that C drops, a guard with ";" or an assignment or comma at its
    // top, and any access word left over by the translation.
    bool translateAction(std::string &text, const QString &localPrefix, const QString &instance, bool statements,
                         QStringList *untranslated = nullptr);

    // One assignment "left = right" as a setter call or a plain assignment.
    QString translateAssignment(const QString &left, const QString &right, const QString &localPrefix,
                                const QString &instance, bool &ok);
    // One statement without "=" (a call), ended by ";" unless it ends with a
    // block.
    QString translateExpression(const QString &statement, const QString &localPrefix, const QString &instance,
                                bool &ok);

    // One pass over one access kind: every access by one of words is
    // replaced by prefix + the code name, as a direct reference (name or
    // name[element]), a closed call name(instance, element) or an open call
    // "name(instance, element, " that the caller completes. False after the
    // first access that cannot be translated, with error() set; a malformed
    // access is reported in written, the text as the user wrote it.
    bool translateAccesses(std::string &text, const std::string &prefix, const std::string &instance,
                           const QStringList &words, const AttributeList &list, NameGetter getter, bool openCall,
                           bool direct, const std::string &written);

    // True when text names an output access word anywhere outside its
    // literals and comments.
    bool mentionsOutput(const QString &text) const;

    const OrvError &error() const { return error_; }

private:
    // What target C makes of one statement: an assignment of left and right
    // (a setter or a plain assignment), the statement as an expression with
    // its reads translated, or nothing. faithful false when that is not
    // what the statement says.
    struct StatementShape
    {
        enum Kind { Setting, Expression, Removed };
        Kind kind;
        QString left;
        QString right;
        bool faithful;
    };

    // The output access that left begins with, its element's accesses
    // translated as reads, so that the setter's pass finds only the output
    // set.
    QString withElementRead(const QString &left, const std::string &localPrefix, const std::string &instance,
                            bool &ok);
    // The three passes of an expression: inputs, outputs, local variables.
    // The outputs are read, or with setter (the left side of an output's
    // assignment) become open setter calls.
    bool translateReads(std::string &text, const std::string &localPrefix, const std::string &instance,
                        bool setter = false);
    // One statement without its ";", translated; faithful false when its
    // target C does not do what it says (see translateAction).
    QString translateStatement(const QString &statement, const QString &localPrefix, const QString &instance,
                               bool &ok, bool &faithful);
    // The statements of code translated one by one, each followed by
    // separator; each one whose target C is not what it says is added to
    // untranslated, as written.
    QString translateStatements(const QString &code, const QString &localPrefix, const QString &instance,
                                QChar separator, bool &allOk, QStringList *untranslated);
    // A statement governed by the heads of control statements (if (c),
    // else, while (c), for (...), do) before bodyPosition: the heads' reads
    // and the body translated.
    QString translateGoverned(const QString &statement, int bodyPosition, const QString &localPrefix,
                              const QString &instance, bool &ok, bool &faithful);
    // A statement that begins with a block ({ ... } else ..., { ... } while
    // (c)): the block's statements and what follows the block translated on
    // one line. False, with nothing done, for any other.
    bool translateBlock(const QString &statement, const std::vector<CodeToken> &tokens, const QString &localPrefix,
                        const QString &instance, QString &translated, bool &ok, bool &faithful);
    StatementShape statementShape(const QString &statement, const std::vector<CodeToken> &tokens) const;
    // True when an output access stands as the operand of ++, --, or on the
    // left of an assignment.
    bool writesOutput(const std::vector<CodeToken> &tokens) const;
    // True when tokens are one access, with nothing but ++ or -- around it.
    bool isBareAccess(const std::vector<CodeToken> &tokens) const;
    // True when evaluating tokens twice does more than once: an increment,
    // an assignment or a call.
    bool hasSideEffects(const std::vector<CodeToken> &tokens) const;
    // True when the body of a statement computes a value that C drops with
    // a warning: an operand of its commas that is no assignment and has an
    // operator at its top or does nothing at all.
    bool discardsValue(const std::vector<CodeToken> &body) const;
    bool isAccessWord(const QString &text) const;
    // True when the left side of an assignment begins with an output access
    // word: the assignment becomes that output's setter call.
    bool setsOutput(const QString &left) const;
    // True when text is one output or local access and nothing else.
    bool isOneAccess(const QString &text) const;
    // True when an access word followed by its bracket stands in the code
    // of translated, outside its literals and comments.
    bool leavesAccessWord(const QString &translated) const;

    const DataModel *dataModel_;
    QStringList localDeclarations_;
    QString inputPrefix_;
    QString outputPrefix_;
    QString localPrefix_;
    QStringList inputKeywords_;
    QStringList outputKeywords_;
    QStringList localKeywords_;
    std::vector<QString> inputGetters_;
    std::vector<QString> outputSetters_;
    std::vector<QString> outputGetters_;
    std::vector<QString> localNames_;
    OrvError error_;
};

// The access macros of a model for the simulation library: members in_i and
// out_j of owner.inputRecord and owner.outputRecord, all defined.
QString accessMacrosFor(const DataModel *dataModel, const QString &owner, const QString &inputRecord,
                        const QString &outputRecord);

// Declarations, behind indent tabs, of the super state's local variables
// whose name occurs anywhere in code (a plain substring test).
QString superStateLocalDeclarations(const SuperStateData *superState, const QString &code, int indent);

// The statements of an action for the flat generator: one per line, each
// trimmed and ended by ";" unless it ends with a comment or a block, empty
// lines kept.
void splitStatements(const QString &text, QStringList &statements);

#endif
