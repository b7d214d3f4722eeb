#ifndef ORV_COMMON_XML_REALTEXT_H
#define ORV_COMMON_XML_REALTEXT_H

#include <QString>

// A real as machine documents write it: printf's "%.16g" in the C locale,
// whatever locale the process runs in.
QString realText(double value);

#endif
