#ifndef ORV_CODEGENERATOR_GENERATORERROR_H
#define ORV_CODEGENERATOR_GENERATORERROR_H

#include "Common/CodeGenerator/ModelText.h"
#include "Common/DataStructures/OrvError.h"

#include <QString>

// The last error of a generator. Its record holds a model text, which loses
// what Latin-1 cannot hold; a message that names external files by their
// names and paths is also kept as written, for the user. Every error set
// replaces the whole, so no message outlives its run.
class GeneratorError
{
public:
    // text: error's message as written, where the model text may lose some
    // of it; empty when the model text is whole.
    void set(const OrvError &error, const QString &text = QString())
    {
        error_ = error;
        text_ = text;
    }
    // A general error of message, kept as written.
    void setText(const QString &message) { set(OrvError(toModelText(message)), message); }
    void clear() { set(OrvError()); }

    const OrvError &error() const { return error_; }
    // The message as the user reads it.
    QString text() const { return text_.isEmpty() ? fromModelText(error_.message) : text_; }

private:
    OrvError error_;
    QString text_;
};

#endif
