#include "app/AppParameters.h"

#include <QMap>

namespace {

using Options = QMap<QString, QStringList>;

const QString OptionPrefix = QStringLiteral("--");

// Tokens before the first option land under the empty key, which nothing
// reads; a repeated option starts a new, empty list.
Options collectOptions(const QStringList &arguments)
{
    Options options;
    QString key;
    for (const QString &token : arguments) {
        if (token.startsWith(OptionPrefix)) {
            key = token.mid(OptionPrefix.size());
            options[key].clear();
        } else {
            options[key].append(token);
        }
    }
    return options;
}

QString value(const Options &options, const QString &key)
{
    return options.value(key).value(0);
}

} // namespace

AppParameters::AppParameters(QObject *parent)
    : QObject(parent), errorText_(tr("No arguments"))
{
}

bool AppParameters::fail(const QString &text)
{
    errorText_ = text;
    return false;
}

bool AppParameters::parse(const QStringList &arguments)
{
    const Options options = collectOptions(arguments);
    if (options.contains(QStringLiteral("simulate"))) {
        mode_ = SimulateMode;
        fileName_ = value(options, QStringLiteral("simulate"));
        if (fileName_.isEmpty())
            return fail(tr("Missing filename for simulate option"));
        channel_ = value(options, QStringLiteral("channel"));
        if (channel_.isEmpty())
            return fail(tr("Missing channel for simulate option"));
        debug_ = options.contains(QStringLiteral("debug"));
    } else if (options.contains(QStringLiteral("editor"))) {
        mode_ = EditorMode;
        fileName_ = value(options, QStringLiteral("editor"));
        if (fileName_.isEmpty())
            return fail(tr("Missing filename for editor option"));
    } else if (options.contains(QStringLiteral("generate"))) {
        mode_ = GenerateMode;
        fileName_ = value(options, QStringLiteral("generate"));
        if (fileName_.isEmpty())
            return fail(tr("Missing filename for generate option"));
        path_ = value(options, QStringLiteral("cosPath"));
        if (path_.isEmpty())
            return fail(tr("Missing cosPath for generate option"));
        outputPath_ = value(options, QStringLiteral("outputPath"));
        if (outputPath_.isEmpty())
            return fail(tr("Missing outputPath for generate option"));
    } else if (options.contains(QStringLiteral("setPath"))) {
        mode_ = SetPathMode;
        path_ = value(options, QStringLiteral("setPath"));
        if (path_.isEmpty())
            return fail(tr("Missing path for set option"));
    } else {
        return fail(tr("No startup option specified."));
    }
    errorText_ = QString();
    return true;
}
