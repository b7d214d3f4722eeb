#ifndef ORV_TESTS_PROCESSMAPS_H
#define ORV_TESTS_PROCESSMAPS_H

#include <QStringList>

namespace OrvTest {

// The files that a running process maps (/proc/<id>/maps), each once; empty
// when they cannot be read (the process ended).
QStringList mappedFiles(qint64 processId);

// Of those, the GL drivers and what loads them: Mesa's drivers (*_dri.so,
// libgallium*), the GL vendor libraries that libglvnd loads (libGLX_*,
// libEGL_*) and Qt's GL integrations of the xcb platform.
QStringList mappedGlDrivers(qint64 processId);

} // namespace OrvTest

#endif
