#ifndef DESIGNER_APP_APPPARAMETERS_H
#define DESIGNER_APP_APPPARAMETERS_H

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

// The designer's command line: one mode with its values, or an error text.
// An option is a token beginning with "--"; the tokens after it up to the
// next option are its values, of which the first is used.
class AppParameters : public QObject
{
    Q_OBJECT

public:
    enum Mode { EditorMode = 0, SimulateMode = 1, GenerateMode = 2, SetPathMode = 3, NoMode = 4 };
    // Each option's values, by the option's name without the dashes.
    using Options = QMap<QString, QStringList>;

    explicit AppParameters(QObject *parent = nullptr);

    // arguments: the program path first. Call once on a fresh object.
    bool parse(const QStringList &arguments);

    // The modes with their options, one a line, for a line that names none.
    static QString usage();

    Mode mode() const { return mode_; }
    const QString &channel() const { return channel_; }
    const QString &fileName() const { return fileName_; }
    const QString &path() const { return path_; }
    const QString &outputPath() const { return outputPath_; }
    bool debug() const { return debug_; }
    // Null after a successful parse.
    const QString &errorText() const { return errorText_; }

private:
    // Sets field to the option's first value; false with the missing text
    // as the error when there is none or it is empty.
    bool take(const Options &options, const QString &option, QString &field, const QString &missing);
    // The channel, refused when no local socket can ever have its name.
    bool takeChannel(const Options &options);

    Mode mode_ = NoMode;
    QString channel_;
    QString fileName_;
    QString path_;
    QString outputPath_;
    bool debug_ = false;
    QString errorText_;
};

#endif
