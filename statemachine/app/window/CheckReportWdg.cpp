/*
 * Turns an error list into rows and a selected row back into a signal. For each row, entries_
 * holds at the same index what the row names, so the two must grow and be cleared together.
 */
#include "app/window/CheckReportWdg.h"

#include "app/window/WindowResources.h"

#include "Common/DataStructures/OrvErrorList.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QSpacerItem>
#include <QVBoxLayout>

CheckReportWdg::CheckReportWdg(QWidget *parent)
    : QWidget(parent)
{
    initWindowResources();
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("CheckReportWdg"));
    resize(540, 419);
    setWindowIcon(QIcon(QStringLiteral(":/Images/orvane_icon.png")));
    setWindowTitle(tr("Check Report"));

    auto *verticalLayout_2 = new QVBoxLayout(this);
    verticalLayout_2->setObjectName(QStringLiteral("verticalLayout_2"));
    auto *horizontalLayout = new QHBoxLayout;
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    itemsLw_ = new QListWidget(this);
    itemsLw_->setObjectName(QStringLiteral("itemsLw"));
    itemsLw_->setSelectionMode(QAbstractItemView::SingleSelection);
    // Sorting would move rows away from their entries_ index.
    itemsLw_->setSortingEnabled(false);
    horizontalLayout->addWidget(itemsLw_);
    verticalLayout_2->addLayout(horizontalLayout);

    auto *horizontalLayout_2 = new QHBoxLayout;
    horizontalLayout_2->setObjectName(QStringLiteral("horizontalLayout_2"));
    horizontalLayout_2->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    auto *okBtn = new QPushButton(tr("OK"), this);
    okBtn->setObjectName(QStringLiteral("okBtn"));
    horizontalLayout_2->addWidget(okBtn);
    verticalLayout_2->addLayout(horizontalLayout_2);

    QMetaObject::connectSlotsByName(this);
    // Makes it a top-level window; the parent still owns it.
    setWindowFlags(windowFlags() | Qt::Window);
    connect(okBtn, &QPushButton::clicked, this, &QWidget::close);
    // Follows the current row, so the arrow keys report too, while clicking the row that is
    // already current does not.
    connect(itemsLw_, &QListWidget::currentRowChanged, this, &CheckReportWdg::itemSelected);
}

CheckReportWdg::~CheckReportWdg() = default;

void CheckReportWdg::setReport(OrvErrorList *list)
{
    // Emptied before the widget: clearing that can change the current row, and itemSelected() then
    // finds no entry and stays silent.
    entries_.clear();
    itemsLw_->clear();
    // takeFirst() drains the list. An error with state 4 and transition 7 names state 4; one with
    // -1 for both still gets an entry, which keeps the indexes aligned.
    while (list->hasErrors()) {
        const OrvError error = list->takeFirst();
        auto *item = new QListWidgetItem(QString::fromLatin1(error.message.c_str()));
        item->setForeground(QBrush(Qt::red));
        itemsLw_->addItem(item);
        // The state wins when an error names both; its kind plays no part.
        if (error.stateId != -1)
            entries_.append({CheckReportEntry::State, error.stateId});
        else if (error.transitionId != -1)
            entries_.append({CheckReportEntry::Transition, error.transitionId});
        else
            entries_.append({CheckReportEntry::None, -1});
    }
}

void CheckReportWdg::closeEvent(QCloseEvent *event)
{
    // The OK button comes this way too, as it calls close().
    emit closing();
    event->accept();
}

void CheckReportWdg::itemSelected(int row)
{
    // The row is -1 when no row is current.
    if (row < 0 || row >= entries_.size())
        return;
    const CheckReportEntry &entry = entries_.at(row);
    // The id's type picks the overload of error(); an entry of kind None emits nothing.
    if (entry.kind == CheckReportEntry::State)
        emit error(StateId(entry.id));
    else if (entry.kind == CheckReportEntry::Transition)
        emit error(TransitionId(entry.id));
}
