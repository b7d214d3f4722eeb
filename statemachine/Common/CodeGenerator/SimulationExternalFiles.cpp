// Copies of the machine's external files, prepared to build with the
// generated class, the check of their names, and the access macros that
// their sources use.

#include "Common/CodeGenerator/SimulationCodeGenerator.h"

#include "Common/CodeGenerator/DataModelHelper.h"
#include "Common/CodeGenerator/ExternalCopyNames.h"
#include "Common/CodeGenerator/ModelText.h"
#include "Common/CodeGenerator/SimulationErrorException.h"
#include "Common/CodeGenerator/SimulationGeneratorContext.h"
#include "Common/DataStructures/ExternalFiles.h"
#include "Common/DataStructures/TopStateData.h"

#include <QDir>
#include <QTextStream>

void SimulationCodeGenerator::writeInOutMacrosHeader()
{
    const SimulationGeneratorContext &c = *context_;
    // The copied sources are what include this header, so a machine that lists none does without
    // it.
    if (machine_->externalFiles()->sourceFiles.empty())
        return;

    QString text;
    QTextStream out(&text);
    const QString guard = c.inOutMacrosName_.toUpper();
    out << QStringLiteral("#ifndef %1_H\n").arg(guard);
    out << QStringLiteral("#define %1_H\n").arg(guard);
    out << "\n";
    out << "#include \"" << c.className_ << ".h\"\n\n";
    // Must agree in type and name with the instance that writeClassSource defines.
    out << "extern " << c.className_ << " " << c.instanceName_ << ";\n\n";
    out << accessMacrosFor(machine_->dataModel(), c.instanceName_, c.inputMember_.name, c.outputMember_.name);
    out << "#endif\n\n";
    out.flush();
    writeFile(c.inOutMacrosName_ + QStringLiteral(".h"), text.toLatin1());
}

// Enters the generated names first, then the flagged headers and sources, and stops at the first
// clash, which becomes the last error.
bool SimulationCodeGenerator::checkExternalCopies()
{
    SimulationGeneratorContext &c = *context_;
    const ExternalFiles &files = *machine_->externalFiles();
    // cleanPath drops the trailing slash that generate() added.
    ExternalCopyNames copies(QDir::cleanPath(c.folder_));
    // InOutMacros.h is reserved even for a machine without source files, when it is not written.
    for (const QString &generated : {c.baseClass_ + QStringLiteral(".h"), c.baseClass_ + QStringLiteral(".cpp"),
                                     c.className_ + QStringLiteral(".h"), c.className_ + QStringLiteral(".cpp"),
                                     c.inOutMacrosName_ + QStringLiteral(".h")})
        copies.reserve(generated, generated);
    const QString owner = c.documentPath_.isEmpty() ? fromModelText(machine_->name()) : c.documentPath_;
    const auto enter = [&](const ExternalFile &file, const QString &name) {
        QString error;
        // The flag is tested first, so a file not meant for simulation takes up no name and cannot
        // clash.
        if (!file.onSimulation || copies.add(name, file, owner, &error))
            return true;
        c.lastError_.setText(error);
        return false;
    };
    for (int i = 0; i < static_cast<int>(files.headerFiles.size()); ++i) {
        if (!enter(files.headerFiles[i], files.headerFileName(i)))
            return false;
    }
    for (int i = 0; i < static_cast<int>(files.sourceFiles.size()); ++i) {
        if (!enter(files.sourceFiles[i], files.cppSourceFileName(i)))
            return false;
    }
    return true;
}

void SimulationCodeGenerator::writeExternalFiles()
{
    SimulationGeneratorContext &c = *context_;
    const ExternalFiles &files = *machine_->externalFiles();
    // Turns a failed read into an ErrorException, so the loops below can use the bytes directly.
    const auto externalFileBytes = [](const ExternalFile &file, ExternalFiles::Kind kind) {
        QByteArray bytes;
        QString error;
        if (!ExternalFiles::read(file, kind, bytes, error))
            throw ErrorException::general(error);
        return bytes;
    };

    // Headers get C linkage and lose their own line ends.
    for (int i = 0; i < static_cast<int>(files.headerFiles.size()); ++i) {
        if (!files.headerFiles[i].onSimulation)
            continue;
        // Text ending in a line feed leaves an empty last part: "a\nb\n" splits into "a", "b" and
        // "". Dropping that part keeps the copy from gaining a blank line.
        QList<QByteArray> lines = externalFileBytes(files.headerFiles[i], ExternalFiles::Header).split('\n');
        if (!lines.isEmpty() && lines.last().isEmpty())
            lines.removeLast();
        // The #ifndef lets several copied headers meet in one source without defining ORVANE_SIM
        // again. The linkage block opened here is closed after the last line, so it encloses
        // everything the header contains.
        QByteArray copy = "#ifndef ORVANE_SIM\n"
                          "\t\t#define ORVANE_SIM\n"
                          "#endif\n"
                          "#ifdef __cplusplus\n"
                          "extern \"C\" {\n"
                          "#endif\n"
                          "\n";
        for (QByteArray &line : lines) {
            // Splitting at "\n" leaves the "\r" of a Windows line end on the line; it is removed
            // so that the copy uses "\n" alone.
            if (line.endsWith('\r'))
                line.chop(1);
            copy += line + '\n';
        }
        copy += "\n"
                "#ifdef __cplusplus\n"
                "}\n"
                "#endif\n";
        writeFile(files.headerFileName(i), copy);
    }

    // Sources become C++ sources that see the instance's inputs and outputs.
    for (int i = 0; i < static_cast<int>(files.sourceFiles.size()); ++i) {
        if (!files.sourceFiles[i].onSimulation)
            continue;
        // The same name that checkExternalCopies tested, so the check holds for the file written
        // here.
        const QString name = files.cppSourceFileName(i);
        // The macros header has to come before the user's text, which relies on its macros. Unlike
        // in headers, the line ends are kept as read, and the added newline closes a last line
        // that has none.
        const QByteArray copy = "#include \"" + c.inOutMacrosName_.toLatin1() + ".h\"\n\n"
                                "/* Original source file starts here */\n"
                                + externalFileBytes(files.sourceFiles[i], ExternalFiles::Source) + "\n";
        writeFile(name, copy);
    }
}
