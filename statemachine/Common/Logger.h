#ifndef ORV_COMMON_LOGGER_H
#define ORV_COMMON_LOGGER_H

#include <ctime>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

// The process logger. A message of level L reaches every stream registered at
// level L or below, lower levels first, each level's streams in registration
// order. The program's logger prints warnings and errors on the standard
// output without header.
class Logger
{
public:
    enum Level { Debug = 0, Info = 1, Warning = 2, Error = 3 };

    class BaseStream;
    class StdStream;

    // The program's logger, made on first use and never destroyed.
    static Logger *instance();

    // A logger whose only stream writes warnings and errors to console
    // without header. The program has just one (instance()); tests make
    // their own.
    explicit Logger(std::ostream &console);
    ~Logger();

    Logger(const Logger &) = delete;
    Logger &operator=(const Logger &) = delete;

    void error(const std::string &message);
    void warning(const std::string &message);
    void info(const std::string &message);
    void debug(const std::string &message);

    // Messages below the threshold reach no stream; 0 lets every level pass.
    int threshold() const { return threshold_; }
    void setThreshold(int level) { threshold_ = level; }

    // Takes the stream over and opens it when level is one of the four
    // levels; otherwise registers nothing, the stream stays with the caller
    // and the result is false.
    bool addStream(BaseStream *stream, int level);

    // Hands message to stream as one line, preceded by "[time,TAG] " when
    // the stream wants a header.
    static void writeLine(BaseStream *stream, int level, const std::string &message);

    // The current local time as "Wed Mar 01 10:05:09 2017".
    static std::string timeStamp();
    static std::string timeText(std::time_t time);

private:
    void write(int level, const std::string &message);
    void removeAllStreams();

    std::map<int, std::vector<BaseStream *>> streams_;
    int threshold_ = 0;
};

#endif
