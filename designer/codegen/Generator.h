#ifndef DESIGNER_CODEGEN_GENERATOR_H
#define DESIGNER_CODEGEN_GENERATOR_H

#include "codegen/Project.h"

#include <QDir>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>
#include <vector>

class GUI;

// One generation run: reads a functional model and the panel files that it
// names and writes a qmake project into the output folder (a module per
// panel, the start-up glue, resources, the project file and a copy of the
// panel library). The files land together: a run that fails leaves the
// earlier tree as it was. Errors go to qCritical, warnings to qWarning.
class Generator : public QObject
{
    Q_OBJECT

public:
    Generator(const QString &modelFile, const QDir &panelFolder, const QDir &outputFolder,
              QObject *parent = nullptr);
    ~Generator() override;

    // True when the whole project was written.
    bool generate();

    // Reads the model's name and panel names; false with error set when the
    // file cannot be read or is not a functional model.
    bool readModel(QString *error);

    const QString &modelName() const { return modelName_; }
    const QSet<QString> &panelNames() const { return panelNames_; }

private:
    // A panel file that the model names, loaded.
    struct Panel
    {
        QString name;
        QString path;
        std::unique_ptr<GUI> gui;
    };

    bool run(QString *error);
    // Loads and checks every panel; nothing is written.
    bool loadPanels(std::vector<Panel> *panels, QString *error);
    void addQtGuiHeader();
    void addQtGuiSource();

    QString modelFile_;
    QDir panelFolder_;
    Project project_;
    QSet<QString> panelNames_;
    QString modelName_;
};

#endif
