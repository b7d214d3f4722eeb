#ifndef ORV_COMMON_NAMEVALIDATOR_H
#define ORV_COMMON_NAMEVALIDATOR_H

#include <QValidator>

// The rule for every name a user types that reaches generated code (machine,
// states, aliases, variables, events): a C identifier. A name loaded from a
// document that breaks the rule stays acceptable while it is left unchanged,
// so that old documents remain editable.
class NameValidator : public QValidator
{
    Q_OBJECT
public:
    explicit NameValidator(QObject *parent = nullptr);

    // True when name is a C identifier: a letter or underscore, then letters,
    // digits and underscores.
    static bool isValidName(const QString &name);

    // The loaded name that stays acceptable as it is.
    void setKeptName(const QString &name);
    const QString &keptName() const { return keptName_; }

    // Acceptable for a valid name or the kept name, Intermediate for an empty
    // text, Invalid for anything else (the keystroke is refused).
    State validate(QString &input, int &pos) const override;

private:
    QString keptName_;
};

#endif
