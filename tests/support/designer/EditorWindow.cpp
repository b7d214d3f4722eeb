#include "EditorWindow.h"

#include "EditedPanel.h"
#include "PanelFiles.h"
#include "TestFiles.h"

#include "window/Editor.h"

#include "appinfo/Version.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QMenu>
#include <QTest>

namespace LxTest {

void setDesignerIdentity()
{
    QCoreApplication::setOrganizationName(QStringLiteral("Vantreso"));
    QCoreApplication::setApplicationName(QStringLiteral("LumetraGUI"));
    QCoreApplication::setApplicationVersion(versionString());
}

EditorWindow::EditorWindow(const QByteArray &content, const QString &fileName)
    : EditorWindow(fileName, content.isNull() ? QByteArray() : panelFile(content), FileBytes())
{
}

std::unique_ptr<EditorWindow> EditorWindow::onCopyOf(const QString &file)
{
    return std::unique_ptr<EditorWindow>(
        new EditorWindow(QFileInfo(file).fileName(), OrvTest::readFile(file), FileBytes()));
}

EditorWindow::EditorWindow(const QString &fileName, const QByteArray &bytes, FileBytes)
{
    prepareDesigner();
    setDesignerIdentity();
    path_ = dir_.filePath(fileName);
    if (!bytes.isNull())
        OrvTest::writeFile(path_, bytes);
    editor_.reset(new Editor);
    editor_->open(path_);
    editor_->show();
    QApplication::setActiveWindow(editor_.get());
    if (!QTest::qWaitForWindowExposed(editor_.get()))
        qWarning("the designer window was not exposed");
}

EditorWindow::~EditorWindow() = default;

QByteArray EditorWindow::fileBytes() const
{
    return OrvTest::readFile(path_);
}

QAction *EditorWindow::action(const QString &text) const
{
    for (QAction *candidate : editor_->findChildren<QAction *>()) {
        if (candidate->text() == text)
            return candidate;
    }
    return nullptr;
}

QStringList EditorWindow::entries(const QMenu *menu)
{
    QStringList texts;
    for (const QAction *entry : menu->actions())
        texts << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
    return texts;
}

} // namespace LxTest
