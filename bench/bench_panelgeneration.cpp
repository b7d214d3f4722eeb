// Generating the panel project of a 20-panel model (LumetraGUI --generate
// in-process: modules, glue, resources, project file, library copy), next to
// only reading the same 20 panel files in the same run.
// Goal: the whole generation within 4x the reading.
//
//   bench_panelgeneration [repetitions]

#include "BenchTiming.h"

#include "codegen/Generator.h"
#include "panelfile/GUIReader.h"

#include "appinfo/Version.h"

#include "Common/SetupTypes.h"
#include "GUI/GUI.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>
#include <memory>

namespace {

const int PanelCount = 20;

// The best of the repetitions, in milliseconds.
double best(int repetitions, const std::function<void()> &work)
{
    double fastest = timed(work);
    for (int i = 1; i < repetitions; ++i)
        fastest = std::min(fastest, timed(work));
    return fastest;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QCoreApplication::setApplicationVersion(versionString());
    SetupGUITypes();
    const int repetitions = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;

    QTemporaryDir folder;
    QFile example(QStringLiteral(LX_EXAMPLES_DIR "/panels/tank-panel.xml"));
    if (!folder.isValid() || !example.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray panel = example.readAll();
    QByteArray model = "<Kelvoran.functional:Model name=\"Bench\">\n";
    QStringList paths;
    for (int i = 0; i < PanelCount; ++i) {
        const QString name = QStringLiteral("panel%1.xml").arg(i);
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly) || file.write(panel) != panel.size())
            return 1;
        paths << file.fileName();
        model += "<block type=\"LUMETRAGUI_BLOCK\"><parameter symbol=\"gui_model\" value=\"" + name.toUtf8()
                 + "\"/></block>\n";
    }
    model += "</Kelvoran.functional:Model>\n";
    QFile modelFile(folder.filePath(QStringLiteral("model.xml")));
    if (!modelFile.open(QIODevice::WriteOnly) || modelFile.write(model) != model.size())
        return 1;
    modelFile.close();

    const double reading = best(repetitions, [&] {
        for (const QString &path : paths)
            std::unique_ptr<GUI>(loadGUIFile(path));
    });
    bool ok = true;
    const double generating = best(repetitions, [&] {
        Generator generator(modelFile.fileName(), QDir(folder.path()), QDir(folder.filePath(QStringLiteral("out"))));
        ok = generator.generate() && ok;
    });
    report("generate 20 panels", generating, "read the 20 panel files", reading, 4.0);
    return ok ? 0 : 1;
}
