#ifndef ORV_COMMON_LOGGERSTREAMS_H
#define ORV_COMMON_LOGGERSTREAMS_H

#include "Common/Logger.h"

#include <ostream>

// An output of the logger. The logger owns its streams and deletes them.
class Logger::BaseStream
{
public:
    explicit BaseStream(bool header) : header_(header) {}
    virtual ~BaseStream() = default;

    BaseStream(const BaseStream &) = delete;
    BaseStream &operator=(const BaseStream &) = delete;

    // Whether each line begins with the time and the level tag.
    bool header() const { return header_; }

    // Called once, when the logger has taken the stream over.
    virtual void open() = 0;
    // Writes one finished line; the end of line is the stream's business.
    virtual void write(const std::string &line) = 0;
    virtual void flush() = 0;

private:
    bool header_;
};

// Writes each line to a standard stream that it neither owns nor closes.
class Logger::StdStream : public Logger::BaseStream
{
public:
    StdStream(std::ostream &out, bool header);

    void open() override;
    void write(const std::string &line) override;
    void flush() override;

private:
    std::ostream *out_;
};

#endif
