// The start-up glue qt_gui.h and qt_gui.cpp, through which host code starts,
// runs and ends the Qt side of a generated panel program.
#include "codegen/Generator.h"

#include "codegen/GeneratedFile.h"
#include "codegen/LibraryFiles.h"

#include <QTextStream>

// Writes the three functions that a host calls in the order init, run, end. The guard is made from
// the file name, so qt_gui.h gives QT_GUI_H.
void Generator::addQtGuiHeader()
{
    const QString fileName = QStringLiteral("qt_gui.h");
    const QString guard = fileName.toUpper().replace(QLatin1Char('.'), QLatin1Char('_'));
    addTextFile(project_.files(), project_.addHeader(fileName), [&](QTextStream &out) {
        Project::writeFileHeader(out, Project::cStyle, fileName, QString());
        out << "#ifndef " << guard << Qt::endl;
        out << "#define " << guard << Qt::endl << Qt::endl;
        // The linkage block stands behind __cplusplus so that a C host can include the header too,
        // while C++ code sees the same unmangled names.
        out << "#ifdef __cplusplus" << Qt::endl << "extern \"C\" {" << Qt::endl << "#endif" << Qt::endl << Qt::endl;
        out << "void qt_gui_init(int argc, char *argv[]);" << Qt::endl << Qt::endl;
        out << "int qt_gui_run();" << Qt::endl << Qt::endl;
        out << "void qt_gui_end();" << Qt::endl << Qt::endl;
        out << "#ifdef __cplusplus" << Qt::endl << "}" << Qt::endl << "#endif" << Qt::endl << Qt::endl;
        out << "#endif /* " << guard << " */" << Qt::endl;
    });
}

// The generated source keeps the application in a static pointer that the three functions share.
// The model's name is pasted into two calls, which is why run checks it first.
void Generator::addQtGuiSource()
{
    const QString fileName = QStringLiteral("qt_gui.cpp");
    addTextFile(project_.files(), project_.addSource(fileName), [&](QTextStream &out) {
        Project::writeFileHeader(out, Project::cStyle, fileName, QString());
        out << "#include \"qt_gui.h\"" << Qt::endl << Qt::endl;
        out << "#include <QApplication>" << Qt::endl;
        out << "#include \"" << LibraryFiles::glueInclude() << "\"" << Qt::endl << Qt::endl;
        // Wrapping the include gives the declarations of data.h C linkage even if that header has
        // no such block itself.
        out << "extern \"C\"" << Qt::endl << "{" << Qt::endl << "#include \"data.h\"" << Qt::endl << "}" << Qt::endl << Qt::endl;
        out << "static QApplication *app = 0;" << Qt::endl << Qt::endl;
        out << "void qt_gui_init(int argc, char *argv[])" << Qt::endl << "{" << Qt::endl;
        // QApplication keeps a reference to the count for its whole life.
        out << "    static int appArgc;" << Qt::endl;
        out << "    appArgc = argc;" << Qt::endl;
        // The application comes before the model's init call because Qt widgets cannot be created
        // without one. QApplication does not copy argv, so the host must keep that array alive as
        // long as the application.
        out << "    app = new QApplication(appArgc, argv);" << Qt::endl;
        out << "    SetupGUITypes();" << Qt::endl;
        out << "    " << modelName_ << "_gui_init();" << Qt::endl << "}" << Qt::endl << Qt::endl;
        out << "int qt_gui_run()" << Qt::endl << "{" << Qt::endl;
        // Without a call of qt_gui_init there is no event loop to run, and the function returns 0
        // at once.
        out << "    if (!app)" << Qt::endl << "        return 0;" << Qt::endl << Qt::endl;
        out << "    return app->exec();" << Qt::endl << "}" << Qt::endl << Qt::endl;
        out << "void qt_gui_end()" << Qt::endl << "{" << Qt::endl;
        // The model's dispose call comes before the delete, so that it still runs with a live
        // application.
        out << "    " << modelName_ << "_gui_dispose();" << Qt::endl;
        out << "    delete app;" << Qt::endl << "}" << Qt::endl;
    });
}
