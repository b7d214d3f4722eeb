/*
 * Turns the argument list into one start-up mode and its values. collectOptions() first groups the
 * tokens by option; parse() then picks the mode and fetches each required value through take(),
 * whose && chain stops at the first one missing, so errorText_ names that one. A failed parse
 * still leaves mode_ set, which separates an incomplete mode from a command line without any.
 */
#include "app/AppParameters.h"

#include "localsocket/PossibleChannel.h"

namespace {

const QString OptionPrefix = QStringLiteral("--");

// Tokens before the first option land under the empty key, which nothing
// reads; a repeated option starts a new, empty list.
AppParameters::Options collectOptions(const QStringList &arguments)
{
    AppParameters::Options options;
    QString key;
    for (const QString &token : arguments) {
        if (token.startsWith(OptionPrefix)) {
            key = token.mid(OptionPrefix.size());
            // Creates the entry even when no value follows, so a bare --debug is found by
            // contains(). For example --simulate a --channel b --debug gives simulate [a], channel
            // [b] and debug [].
            options[key].clear();
        } else {
            options[key].append(token);
        }
    }
    return options;
}

} // namespace

AppParameters::AppParameters(QObject *parent)
    : QObject(parent), errorText_(tr("No arguments"))
{
}

bool AppParameters::take(const Options &options, const QString &option, QString &field, const QString &missing)
{
    // A missing option and an option without values both give a null string here, so one test
    // covers them and an explicitly empty value.
    field = options.value(option).value(0);
    if (!field.isEmpty())
        return true;
    errorText_ = missing;
    return false;
}

bool AppParameters::takeChannel(const Options &options)
{
    if (!take(options, QStringLiteral("channel"), channel_, tr("Missing channel for simulate option")))
        return false;
    QString reason;
    if (isPossibleChannel(channel_, &reason))
        return true;
    errorText_ = tr("Invalid channel for simulate option: %1").arg(reason);
    return false;
}

bool AppParameters::parse(const QStringList &arguments)
{
    const Options options = collectOptions(arguments);
    bool ok = false;
    // The first match in this order wins: with both --simulate and --editor given, the editor
    // option is ignored.
    if (options.contains(QStringLiteral("simulate"))) {
        mode_ = SimulateMode;
        ok = take(options, QStringLiteral("simulate"), fileName_, tr("Missing filename for simulate option")) &&
             takeChannel(options);
        debug_ = ok && options.contains(QStringLiteral("debug"));
    } else if (options.contains(QStringLiteral("editor"))) {
        mode_ = EditorMode;
        ok = take(options, QStringLiteral("editor"), fileName_, tr("Missing filename for editor option"));
    } else if (options.contains(QStringLiteral("generate"))) {
        mode_ = GenerateMode;
        ok = take(options, QStringLiteral("generate"), fileName_, tr("Missing filename for generate option")) &&
             take(options, QStringLiteral("cosPath"), path_, tr("Missing cosPath for generate option")) &&
             take(options, QStringLiteral("outputPath"), outputPath_, tr("Missing outputPath for generate option"));
    } else if (options.contains(QStringLiteral("setPath"))) {
        mode_ = SetPathMode;
        ok = take(options, QStringLiteral("setPath"), path_, tr("Missing path for set option"));
    } else {
        errorText_ = tr("No startup option specified.");
    }
    // Clears the text that the constructor preset.
    if (ok)
        errorText_ = QString();
    return ok;
}

QString AppParameters::usage()
{
    return tr("usage: LumetraGUI --editor <panel file>\n"
              "       LumetraGUI --simulate <panel file> --channel <server> [--debug]\n"
              "       LumetraGUI --generate <functional model> --cosPath <panel folder> --outputPath <output folder>\n"
              "       LumetraGUI --setPath <installation folder>");
}
