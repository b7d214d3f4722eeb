#ifndef ORV_TESTS_BATCHFIXTURE_H
#define ORV_TESTS_BATCHFIXTURE_H

// Shared by the batch generator tests: the sample documents, description
// files and the messages that the generators log.

#include "TestFiles.h"

#include "Common/Logger.h"
#include "Common/LoggerStreams.h"

#include <QByteArray>
#include <QDir>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <sstream>

namespace OrvTest {
namespace Batch {

// "mixer.xml": flat; inputs enable (UINT8), step (INT16), gains (REAL x3) and
// an unnamed INT32; outputs count (INT32), level (REAL), scaled (REAL x3) and
// an unnamed UINT16. Idle until enable, then each step adds step to count,
// 0.25 to level and sets scaled[i] = 2 gains[i]; back to Idle (level 0) when
// enable drops.
// "heater.xml": hierarchical; inputs demand (INT16), temp (REAL); outputs
// power (UINT8), setpoint (REAL). Off (power 0) until demand > 0, then On:
// Warming (power 2) until temp >= 20, Holding (power 1, setpoint = temp +
// 1.5) until temp < 18; Off again when demand is 0.
inline QString document(const QString &name)
{
    return QStringLiteral(ORV_BATCH_DATA_DIR "/") + name;
}

inline QString stubHeaders()
{
    return QStringLiteral(ORV_SCICOS_STUB_DIR);
}

// Writes both description files into folder as machines.txt and blocks.txt.
inline bool writeDescriptions(const QString &folder, const QByteArray &machines, const QByteArray &blocks)
{
    return writeFile(folder + QStringLiteral("/machines.txt"), machines) &&
           writeFile(folder + QStringLiteral("/blocks.txt"), blocks);
}

// The names of the files in folder, sorted.
inline QStringList fileNames(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

// The generated header with its date line masked.
inline QByteArray maskedDate(QByteArray text)
{
    return QString::fromLatin1(text)
        .replace(QRegularExpression(QStringLiteral("Date: [0-9T:-]+")), QStringLiteral("Date: <date>"))
        .toLatin1();
}

// The information messages of the process logger since the last take().
class LogCapture
{
public:
    // One per process: the logger keeps its stream to the end.
    static LogCapture &instance()
    {
        static LogCapture capture;
        return capture;
    }

    QStringList take()
    {
        QString all = QString::fromLatin1(text_.str().c_str());
        text_.str(std::string());
        if (all.endsWith(QLatin1Char('\n')))
            all.chop(1);
        return all.isEmpty() ? QStringList() : all.split(QLatin1Char('\n'));
    }

private:
    LogCapture() { Logger::instance()->addStream(new Logger::StdStream(text_, false), Logger::Info); }

    std::ostringstream text_;
};

} // namespace Batch
} // namespace OrvTest

#endif
