#ifndef ORV_SIMULATION_COMPILERSELECTORWDG_H
#define ORV_SIMULATION_COMPILERSELECTORWDG_H

#include <QWidget>

#include <functional>
#include <memory>

class DetectedCompilers;
class QButtonGroup;
class QGroupBox;
class QGridLayout;

namespace Ui {
class CompilerSelectorWdg;
}

// Lets the user choose the compiler of the simulation library: one that the
// detection found, or an executable of the user's choosing with its kind.
// Shows the stored choice when built; checkSelection() checks what is on
// screen and storeSelection() stores it.
class CompilerSelectorWdg : public QWidget
{
    Q_OBJECT
public:
    // Asks the user for an executable; an empty text when cancelled.
    using FileChooser = std::function<QString(QWidget *parent)>;

    explicit CompilerSelectorWdg(QWidget *parent = nullptr);
    // With the compilers a caller detected (tests use made-up machines).
    explicit CompilerSelectorWdg(const DetectedCompilers &compilers, QWidget *parent = nullptr);
    ~CompilerSelectorWdg() override;

    // Whether what is on screen names a compiler that can be used; why not
    // in errorText().
    bool checkSelection();
    // Stores what checkSelection() accepted; false when it is not on disk
    // (the settings file said why), and it holds for the run. The write may
    // wait for another run's lock: the window that shows the selection goes
    // first.
    bool storeSelection() const;
    QString errorText() const;

    // Replaces the file dialog of the "..." button.
    void setFileChooser(FileChooser chooser);

private slots:
    void selectCompiler();

private:
    void fillGroup(QButtonGroup *group, QGroupBox *box, QGridLayout *layout, const QVector<int> &types);
    void restoreSelection();
    bool isCustomMode() const;
    // The text of the compiler checked in the box that counts.
    QString selectedType() const;
    bool checkCustomCompiler();

    QString errorText_;
    std::unique_ptr<DetectedCompilers> detectedCompilers_;
    QButtonGroup *autoCompilersGroup_;
    QButtonGroup *customCompilersGroup_;
    std::unique_ptr<Ui::CompilerSelectorWdg> ui_;
    FileChooser fileChooser_;
};

#endif
