/*
 * Passes log messages to the output streams registered per level. The four public calls compare
 * their level with the threshold, then write() walks the level map from the lowest key up to the
 * message's level, and writeLine() adds the header where a stream asks for one. The logger owns
 * the registered streams and deletes them in its destructor.
 */
#include "Common/Logger.h"

#include "Common/LoggerStreams.h"

#include <iostream>
#include <locale.h>
#include <memory>
#include <time.h>

Logger *Logger::instance()
{
    // Never destroyed: objects destroyed at exit may still log.
    static Logger *const logger = new Logger(std::cout);
    return logger;
}

Logger::Logger(std::ostream &console)
{
    // Indexing creates an empty list for each level; addStream() accepts only levels found in the
    // map, so level 4 is refused.
    for (int level = Debug; level <= Error; ++level)
        streams_[level];
    // Held until registered, so that a failed registration does not leak it.
    std::unique_ptr<BaseStream> consoleStream = std::make_unique<StdStream>(console, false);
    addStream(consoleStream.get(), Warning);
    consoleStream.release();
}

Logger::~Logger()
{
    removeAllStreams();
}

void Logger::error(const std::string &message)
{
    if (threshold_ <= Error)
        write(Error, message);
}

void Logger::warning(const std::string &message)
{
    if (threshold_ <= Warning)
        write(Warning, message);
}

void Logger::info(const std::string &message)
{
    if (threshold_ <= Info)
        write(Info, message);
}

void Logger::debug(const std::string &message)
{
    if (threshold_ <= Debug)
        write(Debug, message);
}

bool Logger::addStream(BaseStream *stream, int level)
{
    const auto entry = streams_.find(level);
    if (entry == streams_.end())
        return false;
    entry->second.push_back(stream);
    stream->open();
    return true;
}

void Logger::removeAllStreams()
{
    for (auto &entry : streams_) {
        for (BaseStream *stream : entry.second)
            delete stream;
        entry.second.clear();
    }
    streams_.clear();
}

void Logger::write(int level, const std::string &message)
{
    for (const auto &entry : streams_) {
        // The map is sorted by level: a Warning (2) visits levels 0, 1 and 2, and the loop ends at
        // 3.
        if (entry.first > level)
            break;
        for (BaseStream *stream : entry.second)
            writeLine(stream, level, message);
    }
}

static const char *levelTag(int level)
{
    switch (level) {
    case Logger::Debug: return "DBG] ";
    case Logger::Info: return "INFO] ";
    case Logger::Warning: return "WARN] ";
    case Logger::Error: return "ERR] ";
    default: return "";
    }
}

void Logger::writeLine(BaseStream *stream, int level, const std::string &message)
{
    std::string line;
    if (stream->header()) {
        line += '[';
        line += timeStamp();
        line += ',';
        // The tag brings the closing bracket and the space: "[Wed Mar 01 10:05:09 2017,WARN]
        // text".
        line += levelTag(level);
    }
    line += message;
    stream->write(line);
}

std::string Logger::timeStamp()
{
    return timeText(std::time(nullptr));
}

std::string Logger::timeText(std::time_t time)
{
    // English names whatever the user's locale (the application sets it from
    // the environment), and a two-digit day, unlike ctime's blank-padded one.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    std::tm local{};
    // localtime_r returns null when the year does not fit its field; the text is then empty.
    if (!localtime_r(&time, &local))
        return std::string();
    char text[64];
    // strftime_l returns the length without the terminating zero, 24 for a four-digit year.
    const std::size_t length = strftime_l(text, sizeof text, "%a %b %d %H:%M:%S %Y", &local, cLocale);
    return std::string(text, length);
}
