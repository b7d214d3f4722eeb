#ifndef DESIGNER_CODEGEN_LIBRARYFILES_H
#define DESIGNER_CODEGEN_LIBRARYFILES_H

#include <QDir>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

// What generated projects take from the panel library, as paths inside it:
// the qmake files that project files include and the headers that generated
// sources include. The generator writes its lines from these lists, and an
// installation's library is checked against the same names.
namespace LibraryFiles {

// The qmake files of a project with panels, or of one without.
QStringList projectIncludes(bool hasPanels);
// The library header of a panel's C interface, gui_<panel>.h.
QString panelHeaderInclude();
// The include blocks of gui_<panel>.cpp, for the panel's port and element
// classes (class names): the frame and lists, the ports, the elements, the
// channel; each sorted so that regenerating changes nothing.
QList<QStringList> panelSourceIncludes(const QSet<QString> &portClasses, const QSet<QString> &elementClasses);
// The library header of the start-up glue qt_gui.cpp.
QString glueInclude();

// The names above that the library folder lacks (or cannot be read), for a
// project of either kind holding every registered port and element type,
// and every file that the library's qmake include files (qmake/*.pri) list;
// sorted.
QStringList missingFrom(const QDir &library);

} // namespace LibraryFiles

#endif
