/*
 * Turns a functional model into a project of generated files, in the order read, check, make,
 * write. The model yields a name and a set of panel file names; the panels are loaded and checked
 * before the first module is made. The modules, the glue and the resources then add their files
 * and images to the shared Project, and the project file follows. A failing step sets the error
 * text and ends the run before anything is written, so the order of the steps in run matters.
 */
#include "codegen/Generator.h"

#include "codegen/CodeText.h"
#include "codegen/GUIModule.h"
#include "codegen/GeneratedFile.h"
#include "codegen/Messages.h"
#include "codegen/PanelChecks.h"

#include "panelfile/GUIReader.h"
#include "panelfile/PanelLimits.h"

#include "GUI/GUI.h"

#include "files/BoundedRead.h"
#include "files/XmlNesting.h"

#include <QDomDocument>
#include <QFileInfo>
#include <QHash>

namespace {

const char ModelRoot[] = "Kelvoran.functional:Model";
const char PanelBlockType[] = "LUMETRAGUI_BLOCK";

// The name of a panel's generated files and functions: the file's base name
// with everything outside [A-Za-z0-9_] turned into "_", and "gui_" in front
// of a leading digit.
QString panelIdentifier(const QString &panelPath)
{
    // Only the last suffix is dropped: "tank.v2.xml" becomes "tank_v2", and "3d view.xml" becomes
    // "gui_3d_view", since a C name cannot start with a digit.
    QString identifier = identifierText(QFileInfo(panelPath).completeBaseName());
    if (!identifier.isEmpty() && identifier.at(0).isDigit())
        identifier.prepend(QLatin1String("gui_"));
    return identifier;
}

} // namespace

Generator::Generator(const QString &modelFile, const QDir &panelFolder, const QDir &outputFolder, QObject *parent)
    : QObject(parent), modelFile_(modelFile), panelFolder_(panelFolder), project_(outputFolder)
{
}

Generator::~Generator() = default;

bool Generator::generate()
{
    QString error;
    if (run(&error))
        return true;
    // A step that fails without a text still makes the run fail, but reports nothing.
    if (!error.isEmpty())
        reportError(error);
    return false;
}

// Can be called without a full run, just to learn the names. It does not check that the model name
// is an identifier; run does that. Panel names are added to those already held, so a second call
// does not start afresh.
bool Generator::readModel(QString *error)
{
    QByteArray bytes;
    QString reason;
    if (!BoundedRead::readAll(modelFile_, &bytes, &reason)) {
        *error = QStringLiteral("Cannot read the functional model \"%1\": %2").arg(modelFile_, reason);
        return false;
    }
    // A model nests model, block and parameter, as shallow as a panel.
    const XmlNesting::Fault nesting = XmlNesting::find(bytes, PanelLimits::MaxDepth);
    if (nesting.kind != XmlNesting::Fault::None) {
        *error = QStringLiteral("The functional model \"%1\" is refused: %2")
                     .arg(modelFile_, XmlNesting::elementsMessage(nesting.line, PanelLimits::MaxDepth));
        return false;
    }
    // The tree is built after the nesting check on the raw bytes, so its depth is bounded by
    // PanelLimits::MaxDepth.
    QDomDocument document;
    QString parseError;
    int line = 0;
    if (!document.setContent(bytes, &parseError, &line)) {
        *error = QStringLiteral("The functional model \"%1\" is not well-formed XML (line %2: %3)")
                     .arg(modelFile_).arg(line).arg(parseError);
        return false;
    }
    const QDomElement root = document.documentElement();
    // The tag is compared with its prefix as written; a model that binds the same namespace to
    // another prefix is refused.
    if (root.tagName() != QLatin1String(ModelRoot)) {
        *error = QStringLiteral("\"%1\" is not a functional model").arg(modelFile_);
        return false;
    }
    modelName_ = root.attribute(QStringLiteral("name"));
    // Only direct children of the root are visited; a block inside another block is not found.
    for (QDomElement block = root.firstChildElement(QStringLiteral("block")); !block.isNull();
         block = block.nextSiblingElement(QStringLiteral("block"))) {
        if (block.attribute(QStringLiteral("type")) != QLatin1String(PanelBlockType))
            continue;
        for (QDomElement parameter = block.firstChildElement(QStringLiteral("parameter")); !parameter.isNull();
             parameter = parameter.nextSiblingElement(QStringLiteral("parameter"))) {
            // Any symbol with this ending counts, so one block can name several panels. Blocks
            // that name the same panel give one entry, as panelNames_ is a set.
            if (parameter.attribute(QStringLiteral("symbol")).endsWith(QLatin1String("_model"))
                && parameter.hasAttribute(QStringLiteral("value")))
                panelNames_.insert(parameter.attribute(QStringLiteral("value")));
        }
    }
    return true;
}

bool Generator::run(QString *error)
{
    if (!readModel(error))
        return false;
    // The name becomes part of generated function names, such as <model>_gui_init in qt_gui.cpp,
    // so it must be valid C before any code is made.
    if (!isCIdentifier(modelName_)) {
        *error = QStringLiteral("The model name \"%1\" is not a C identifier").arg(modelName_);
        return false;
    }
    const QFileInfo model(modelFile_);
    // For "plant.xml" this is "plant.properties" in the same folder. The file is optional, but
    // must be loaded before the modules are generated, because their exchange code is written from
    // these type names.
    const QFileInfo properties(model.dir(), model.completeBaseName() + QLatin1String(".properties"));
    if (properties.exists() && !project_.typeNames().load(properties.absoluteFilePath(), error))
        return false;
    // Owns the loaded panels for the rest of the run; the modules below get plain pointers into
    // it.
    std::vector<Panel> panels;
    if (!loadPanels(&panels, error))
        return false;
    // Every file is made in memory first; they land together at the end.
    project_.files().addFolderPath(project_.outputFolder().path());
    for (const Panel &panel : panels) {
        GUIModule module(panel.gui.get(), panel.name, panelIdentifier(panel.path), &project_);
        if (!module.generate(error))
            return false;
    }
    const bool hasPanels = !panels.empty();
    // A model without panels gets neither glue nor default resources, but still a project file.
    if (hasPanels) {
        addQtGuiHeader();
        addQtGuiSource();
        // Has to follow the loop above: generating a panel can add images to this shared set.
        if (!project_.defaultResources().addTo(project_, error))
            return false;
    }
    // The project file comes after the steps that add files to the project. If it fails,
    // writeFiles is not called and the output folder keeps its old state.
    return project_.addProjectFile(modelName_, hasPanels, error) && writeFiles(project_.files(), error);
}

// Works in two passes: the first compares identifiers without opening a panel, the second loads
// and checks the panels one by one. On failure the vector may already hold the earlier panels.
bool Generator::loadPanels(std::vector<Panel> *panels, QString *error)
{
    // Sorted, so that the project lists its files alike on every run.
    QStringList names = panelNames_.values();
    names.sort();
    // Two panels with one identifier would write the same files.
    QHash<QString, QString> pathsByIdentifier;
    for (const QString &name : names) {
        const QString path = panelFolder_.absoluteFilePath(name);
        const QString identifier = panelIdentifier(path);
        // For example "a-b.xml" and "a_b.xml" both give "a_b".
        if (pathsByIdentifier.contains(identifier)) {
            *error = QStringLiteral("The panels \"%1\" and \"%2\" both map to the identifier \"%3\"")
                         .arg(pathsByIdentifier.value(identifier), path, identifier);
            return false;
        }
        pathsByIdentifier.insert(identifier, path);
    }
    for (const QString &name : names) {
        const QString path = panelFolder_.absoluteFilePath(name);
        Panel panel{name, path, std::unique_ptr<GUI>(loadGUIFile(path))};
        if (!panel.gui) {
            *error = QStringLiteral("GUI file missing or not valid: %1").arg(panel.path);
            // The guiLoad functions take no panel and tell about a load just done, so they are
            // read before the loop loads the next file.
            if (!guiLoadError().isEmpty())
                *error += QStringLiteral(" (%1)").arg(guiLoadError());
            return false;
        }
        // The exchange code packs ports one after another without padding: if an 8-byte port were
        // left out, a port meant for offset 12 would be read at offset 4.
        if (skipsPorts(guiLoadSkipped())) {
            *error = QStringLiteral("GUI file with ports of unknown types, which would shift the data of the ports "
                                    "after them: %1").arg(path);
            return false;
        }
        if (!guiLoadPortNameFaults().isEmpty()) {
            *error = QStringLiteral("GUI file with ports that share a name or have none: %1 (%2)")
                         .arg(path, guiLoadPortNameFaults().first());
            return false;
        }
        // A warning does not stop the run; the panel still goes on to checkPanel.
        if (!guiLoadWarning().isEmpty())
            reportWarning(guiLoadWarning());
        if (!checkPanel(panel.gui.get(), panel.name, panel.path, error))
            return false;
        // The panel is moved because its unique_ptr cannot be copied.
        panels->push_back(std::move(panel));
    }
    return true;
}
