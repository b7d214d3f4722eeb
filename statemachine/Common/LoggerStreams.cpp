#include "Common/LoggerStreams.h"

Logger::StdStream::StdStream(std::ostream &out, bool header)
    : BaseStream(header), out_(&out)
{
}

void Logger::StdStream::open()
{
}

// Flushed at once so that a line is out even if the program dies next.
void Logger::StdStream::write(const std::string &line)
{
    *out_ << line << '\n';
    out_->flush();
}

void Logger::StdStream::flush()
{
    out_->flush();
}
