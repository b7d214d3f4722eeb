#ifndef ORV_CODEGENERATOR_GENERATORERROR_H
#define ORV_CODEGENERATOR_GENERATORERROR_H

#include "Common/CodeGenerator/ModelText.h"
#include "Common/DataStructures/OrvError.h"

#include <QString>

// An error of a generator: its record, whose message is a model text (what
// Latin-1 cannot hold is lost there), and the message as the user reads it.
// An error set from a text keeps that text whole (the paths and names of
// files as the user wrote them); one set from a record reads as the record's
// message. Every error set replaces the whole, so no message outlives its
// run. Each generator keeps its last error in one; the errors that the
// hierarchical and the simulation generators throw inside are ones.
class GeneratorError
{
public:
    GeneratorError() = default;

    void set(const OrvError &error)
    {
        error_ = error;
        text_ = fromModelText(error.message);
    }
    // A general error of message.
    void setText(const QString &message)
    {
        error_ = OrvError(toModelText(message));
        text_ = message;
    }
    void clear() { set(OrvError()); }

    const OrvError &error() const { return error_; }
    // The message as the user reads it.
    const QString &text() const { return text_; }

private:
    OrvError error_;
    QString text_;
};

#endif
