/*
 * Lets a user play, pause or step a simulation and shows the result of each evaluation. A
 * QStateMachine driven by the buttons decides when an input is evaluated; the manager receives
 * inputs, computes them and holds the link. An arriving input waits in storedInput_ until
 * evaluate() passes it to the manager, and showStep() then adds a row and emits the current states
 * and transitions. A manager must be set, by execSimulation or setHostMode, before the start
 * button is clicked.
 */
#include "simulation/SimulationDlg.h"
#include "ui_SimulationDlg.h"

#include "simulation/SimulationManager.h"
#include "simulation/SimulationResources.h"
#include "simulation/SimulationState.h"

#include "Common/ApplicationExit.h"
#include "Common/AttributeValueTable.h"
#include "Common/OrvTypes.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QFinalState>
#include <QGraphicsScene>
#include <QScrollBar>
#include <QSignalTransition>
#include <QStateMachine>
#include <QTimer>

namespace {

// The full text of a step, kept in its row: it goes with the row.
const int DetailsRole = Qt::UserRole;

// One section of a step row: its title in the tree and in the details, the
// check numbers of its internal errors, and whether it lists event ports.
struct Section
{
    const char *item;
    const char *heading;
    int emptyCheck;
    int undefinedCheck; // 0: a data section
};

// The log's one line when the editor opens the dialog without a block's
// channel: nothing can start, and the buttons alone do not say why.
const char NoBlockText[] = "No simulation block is named for this window, so the machine cannot run here: "
                           "Orvane -simulate runs a machine against a simulation block";

// The order must match the tables array in addDebugRow, which pairs the two by index.
const Section Sections[] = {
    {"input", "Input:\n", 266, 0},
    {"output", "Output:\n", 299, 0},
    {"variables", "Variables:\n", 332, 0},
    {"events input ports", "Events In Ports:\n", 366, 371},
    {"events output ports", "Events Out Ports:\n", 399, 404},
};

} // namespace

// An empty message function falls back to Prompts::message, so message_ can be called without a
// test.
SimulationDlg::SimulationDlg(QGraphicsScene *scene, QWidget *parent, MessageFunction message)
    : QDialog(parent),
      ui_(new Ui::SimulationDlg),
      stateMachine_(new QStateMachine(this)),
      message_(message ? std::move(message) : MessageFunction(Prompts::message))
{
    initSimulationResources();
    ui_->setupUi(this);
    ui_->graphicsView->setScene(scene);
    // The diagram takes most of the height.
    ui_->splitter_2->setStretchFactor(0, 3);
    ui_->splitter_2->setStretchFactor(1, 2);
    setWindowFlags(Qt::Window);
    setWindowTitle(QStringLiteral("SIMULATION"));
    // Must follow setupUi: the transitions are bound to the buttons it creates.
    buildStateMachine();

    // The connections that follow the buttons come further down, so the visibilities are set by
    // hand here to match the initial button states.
    ui_->debugBtn->setChecked(true);
    ui_->debugTreeWdg->setUniformRowHeights(true);
    ui_->debugTreeWdg->setSortingEnabled(false);
    ui_->debugTreeWdg->setVisible(ui_->debugBtn->isChecked());
    ui_->detailsGBox->setVisible(ui_->debugBtn->isChecked());
    ui_->logGBox->setVisible(ui_->logBtn->isChecked());

    // A flat step button means that no input waits; newInputData raises it when one arrives.
    ui_->stepBtn->setFlat(true);
    setButtons(false, false, false, false);
    ui_->configurationBtn->show();
    ui_->debugBtn->hide();
    ui_->startBtn->hide();

    connect(ui_->closeBtn, &QPushButton::clicked, this, &QDialog::close);
    connect(ui_->debugBtn, &QPushButton::toggled, ui_->debugTreeWdg, &QWidget::setVisible);
    connect(ui_->debugBtn, &QPushButton::toggled, ui_->detailsGBox, &QWidget::setVisible);
    connect(ui_->logBtn, &QPushButton::toggled, ui_->logGBox, &QWidget::setVisible);
    connect(ui_->startBtn, &QPushButton::clicked, stateMachine_, &QStateMachine::start);
    // Details follow the current entry however it became current: a click,
    // the arrow keys, Home, End, Page Up or Down.
    connect(ui_->debugTreeWdg, &QTreeWidget::currentItemChanged, this, &SimulationDlg::showDetails);
    connect(ui_->configurationBtn, &QPushButton::clicked, this, &SimulationDlg::closeSuperState);
}

// The dialog owns the manager it was last given. stateMachine_ is a child object and goes with the
// QObject base.
SimulationDlg::~SimulationDlg()
{
    delete manager_;
    delete ui_;
}

void SimulationDlg::buildStateMachine()
{
    // Play, Pause and Step sit in one group, so the single stop transition on the group works from
    // all three. Reaching the final state finishes the machine.
    auto *group = new QState(stateMachine_);
    auto *play = new SimulationState(group, SimulationState::Play);
    auto *pause = new SimulationState(group, SimulationState::Pause);
    auto *step = new SimulationState(group, SimulationState::Step);
    auto *final = new QFinalState(stateMachine_);
    // A run begins paused: the first input is held until the user clicks Play or Step.
    group->setInitialState(pause);
    stateMachine_->setInitialState(group);

    pause->addTransition(ui_->playBtn, &QPushButton::clicked, play);
    pause->addTransition(ui_->stepBtn, &QPushButton::clicked, step);
    play->addTransition(ui_->pauseBtn, &QPushButton::clicked, pause);
    step->addTransition(ui_->playBtn, &QPushButton::clicked, play);
    // Each further click in Step evaluates the next input.
    auto *again = new QSignalTransition(ui_->stepBtn, &QPushButton::clicked);
    // A transition without a target does not leave and enter Step again, so entered() is not
    // emitted and onEntryStep does not run. That is why doStep hangs on triggered().
    step->addTransition(again);
    connect(again, &QSignalTransition::triggered, this, &SimulationDlg::doStep);
    group->addTransition(ui_->stopBtn, &QPushButton::clicked, final);

    connect(play, &QState::entered, this, &SimulationDlg::onEntryPlay);
    connect(pause, &QState::entered, this, &SimulationDlg::onEntryPause);
    connect(step, &QState::entered, this, &SimulationDlg::onEntryStep);
    connect(final, &QState::entered, this, &SimulationDlg::onEntryStop);
    connect(stateMachine_, &QStateMachine::started, this, &SimulationDlg::onInitiStateMachine);
    // A click on Stop ends in finished(), a call of stop() in stopped(); both need the same
    // clean-up.
    connect(stateMachine_, &QStateMachine::stopped, this, &SimulationDlg::onStopStateMachine);
    connect(stateMachine_, &QStateMachine::finished, this, &SimulationDlg::onStopStateMachine);
}

void SimulationDlg::replaceManager(SimulationManager *manager)
{
    // Passing the manager already in use must not delete it.
    if (manager_ != manager)
        delete manager_;
    manager_ = manager;
}

int SimulationDlg::execSimulation(TopStateData *machine)
{
    auto *manager = new SimulationManager(false, nullptr);
    manager->setStateMachine(machine);
    manager->setQuitOnDisconnect(false);
    // Passes ownership to the dialog and deletes the manager of the previous call.
    replaceManager(manager);
    ui_->startBtn->setVisible(!channel_.isEmpty());
    ui_->startBtn->setEnabled(!channel_.isEmpty());
    const QString noBlock = tr(NoBlockText);
    if (channel_.isEmpty()) {
        ui_->logTe->setPlainText(noBlock);
        ui_->logBtn->setChecked(true);
    } else if (ui_->logTe->toPlainText() == noBlock) {
        ui_->logTe->clear(); // said while no channel was set
    }
    return exec();
}

void SimulationDlg::setHostMode(SimulationManager *manager, const QString &channel, const QString &title)
{
    hostMode_ = true;
    replaceManager(manager);
    channel_ = channel;
    // The manager and channel must be set before this click, since onInitiStateMachine uses both.
    // The machine starts from the event loop, so the lines below still run before the connection
    // is tried.
    ui_->startBtn->click();
    ui_->stopBtn->hide();
    ui_->logBtn->hide();
    ui_->logTe->hide();
    setWindowTitle(title);
}

void SimulationDlg::setButtons(bool play, bool pause, bool step, bool stop)
{
    ui_->playBtn->setEnabled(play);
    ui_->pauseBtn->setEnabled(pause);
    ui_->stepBtn->setEnabled(step);
    ui_->stopBtn->setEnabled(stop);
}

void SimulationDlg::enterState()
{
    // sender() is the entered state only while a slot called by its entered() signal runs. The
    // onEntry slots must therefore not be called directly.
    currentState_ = qobject_cast<SimulationState *>(sender());
}

void SimulationDlg::onEntryPause()
{
    setButtons(true, false, true, true);
    enterState();
}

void SimulationDlg::onEntryPlay()
{
    setButtons(false, true, false, true);
    enterState();
    // An input held during Pause is evaluated on entering Play; otherwise it would wait until the
    // next one arrived and replaced it.
    if (storedInput_)
        evaluate();
}

void SimulationDlg::onEntryStep()
{
    setButtons(true, false, true, true);
    // Comes before doStep, so the current state is already Step while the input is evaluated.
    enterState();
    doStep();
}

void SimulationDlg::onEntryStop()
{
    setButtons(false, false, false, false);
    // From here on newInputData logs and drops what arrives.
    currentState_ = nullptr;
}

void SimulationDlg::doStep()
{
    evaluate();
    ui_->stepBtn->setFlat(true);
}

// Runs on started(), which comes after the initial state was entered: currentState_ is already
// Pause when the first input can arrive.
void SimulationDlg::onInitiStateMachine()
{
    // An input left over from the previous run must not be evaluated in this one.
    storedInput_.reset();
    ui_->logTe->clear();
    ui_->debugTreeWdg->clear();
    stepCount_ = 0;
    internalErrorShown_ = false;
    // Connected before the link is opened, so that an input or error arriving during the
    // connection is not lost.
    connect(manager_, &SimulationManager::newInput, this, &SimulationDlg::newInputData);
    connect(manager_, &SimulationManager::error, this, &SimulationDlg::communicationError);
    if (channel_.isEmpty())
        return;

    if (manager_->connectToServer(channel_, ConnectionTimeoutSeconds)) {
        show();
        // Shows the machine before any input. This row takes number 1, so the first evaluated
        // input appears as number 2.
        showStep();
        ui_->startBtn->setEnabled(false);
        return;
    }
    // The program ends (a termination signal or the semaphore cancelled the
    // wait): no box waits for a user, and ending is no failure.
    if (ApplicationExit::stopRequested()) {
        stateMachine_->stop();
        return;
    }
    const QString text = QStringLiteral("Cannot start the simulation, the Scicos Block is not responding");
    message_(this, QMessageBox::Critical, QStringLiteral("Connection Error"), text, QMessageBox::Ok);
    // In host mode the failure goes out as a signal with the manager's last error, and the state
    // machine is not stopped here.
    if (hostMode_)
        emit hostStartFailed(tr("%1 (%2)").arg(text, QString::fromStdString(manager_->lastError())));
    else
        stateMachine_->stop();
}

void SimulationDlg::onStopStateMachine()
{
    manager_->disconnectFromServer();
    // Each start connects these two again; without the disconnect, a second run would handle each
    // input twice.
    disconnect(manager_, &SimulationManager::newInput, this, &SimulationDlg::newInputData);
    disconnect(manager_, &SimulationManager::error, this, &SimulationDlg::communicationError);
    currentState_ = nullptr;
    setButtons(false, false, false, false);
    ui_->startBtn->setEnabled(true);
}

void SimulationDlg::newInputData(QSharedPointer<QByteArray> input)
{
    // True before a state is entered and after the run has ended.
    if (!currentState_) {
        appendLog(QStringLiteral("Current state machine not set."));
        return;
    }
    switch (currentState_->id) {
    case SimulationState::Pause:
    case SimulationState::Step:
        if (storedInput_)
            appendLog(QStringLiteral("An input has not been evaluated"));
        // One input is held at a time: a newer one replaces it, and the log line above is the only
        // trace of the old one.
        storedInput_ = input;
        ui_->stepBtn->setFlat(false);
        break;
    case SimulationState::Play:
        if (storedInput_)
            appendLog(QStringLiteral("An input has not been evaluated"));
        storedInput_ = input;
        // Play holds the input just long enough to evaluate it; evaluate() empties storedInput_
        // again.
        evaluate();
        break;
    default: break;
    }
}

void SimulationDlg::evaluate()
{
    if (!storedInput_) {
        appendLog(QStringLiteral("No input stored right now"));
        return;
    }
    if (manager_->processInput(storedInput_)) {
        showStep();
    } else {
        // Checking the button opens the log box through its toggled() connection, so the error
        // does not go unseen.
        if (!ui_->logTe->isVisible())
            ui_->logBtn->setChecked(true);
        appendLog(tr("ERROR while evaluating input: %1").arg(QString::fromStdString(manager_->lastError())));
    }
    // Dropped after a failure too, so the same input is not evaluated a second time by the next
    // step or by Play.
    storedInput_.reset();
}

void SimulationDlg::communicationError(QString message)
{
    appendLog(message);
}

void SimulationDlg::showStep()
{
    AttributeValueTable inputs, variables, outputs, inputEvents, outputEvents;
    manager_->inputValues(inputs);
    manager_->localVariableValues(variables);
    manager_->outputValues(outputs);
    const int *states = nullptr;
    int stateCount = 0;
    manager_->currentStates(&states, &stateCount);
    const int *transitions = nullptr;
    int transitionCount = 0;
    manager_->currentTransitions(&transitions, &transitionCount);
    manager_->inputEventValues(inputEvents);
    manager_->outputEventValues(outputEvents);
    // The pointers are tested, not the counts: a list with no ids but a valid pointer is still
    // shown. If either pointer is null, the step gets no row and neither signal is emitted.
    if (!states) {
        appendLog(QStringLiteral("Invalid state after input evaluation"));
        return;
    }
    if (!transitions) {
        appendLog(QStringLiteral("Invalid transition after input evaluation"));
        return;
    }
    addDebugRow(inputs, outputs, variables, inputEvents, outputEvents);
    emit currentState(states, stateCount);
    emit currentTransition(transitions, transitionCount);
}

void SimulationDlg::addDebugRow(const AttributeValueTable &inputs, const AttributeValueTable &outputs,
                                const AttributeValueTable &variables, const AttributeValueTable &inputEvents,
                                const AttributeValueTable &outputEvents)
{
    QTreeWidget *tree = ui_->debugTreeWdg;
    // Drops the oldest row to keep the tree at MaxRows. stepCount_ goes on counting, so the
    // remaining rows keep their numbers and new ones do not repeat them.
    if (tree->topLevelItemCount() >= MaxRows) {
        delete tree->takeTopLevelItem(0);
    }
    auto *row = new QTreeWidgetItem(tree);
    ++stepCount_;
    row->setData(0, Qt::DisplayRole, stepCount_);
    QString detail;

    const AttributeValueTable *tables[] = {&inputs, &outputs, &variables, &inputEvents, &outputEvents};
    for (int s = 0; s < 5; ++s) {
        const Section &section = Sections[s];
        const AttributeValueTable &table = *tables[s];
        const bool events = section.undefinedCheck != 0;
        auto *sectionItem = new QTreeWidgetItem(row);
        sectionItem->setText(1, QLatin1String(section.item));
        detail += QLatin1String(section.heading);
        for (int i = 0; i < table.size(); ++i) {
            const std::vector<TypedValue> &values = table.values(i);
            // Reported and skipped, because front() below needs at least one value.
            if (values.empty()) {
                reportInternalError(section.emptyCheck);
                continue;
            }
            const AttributeData &entry = table.at(i);
            // Applies to the two event sections; a data entry of this type is listed like the
            // others.
            if (events && entry.type == 7) {
                reportInternalError(section.undefinedCheck);
                continue;
            }
            QString name = QString::fromLatin1(entry.alias.c_str());
            // An event port without an alias keeps its empty name and is told apart by its index.
            if (!events && name.isEmpty())
                name = QStringLiteral("noname");
            const QString type = QString::fromLatin1(OrvTypes::typeName(values.front().type(), 0).c_str());
            QString valueText = QStringLiteral("{ ");
            // The last value closes the brace: values that print as 1 and 2 give "{ 1 , 2 }", a
            // single 1 gives "{ 1 }".
            for (size_t v = 0; v < values.size(); ++v) {
                valueText += QString::fromStdString(values[v].toString());
                valueText += v + 1 < values.size() ? QStringLiteral(" , ") : QStringLiteral(" }");
            }
            auto *item = new QTreeWidgetItem(sectionItem);
            // The index leads for event ports and follows for data: port 0 named go reads "[0]
            // go", data entry 0 named x reads "x [0]".
            if (events) {
                detail += tr("\t[%1] %2 %3 ").arg(i).arg(type, name);
                item->setText(1, tr("[%1] %2").arg(i).arg(name));
            } else {
                detail += tr("\t%1 [%2] %3 ").arg(name).arg(i).arg(type);
                item->setText(1, tr("%1 [%2]").arg(name).arg(i));
            }
            detail += valueText + QLatin1Char('\n');
            item->setText(2, type);
            item->setText(3, valueText);
        }
    }
    // Set on the top row alone, once all five sections have added their text; showDetails climbs
    // to this row to find it.
    row->setData(0, DetailsRole, detail);
    if (ui_->showLastEventCBox->isChecked())
        tree->scrollToBottom();
}

void SimulationDlg::reportInternalError(int check)
{
    // The number tells which check failed: an input entry without values ends the text with "at
    // 266".
    const QString text = QStringLiteral("[!!!ERROR!!!]: ") + QStringLiteral("Segnalare") + QStringLiteral("in ") +
                         QStringLiteral("SimulationDlg") + QStringLiteral(" at ") + QString::number(check);
    appendLog(text);
    // Shown once per run, and never inside the step: the block waits for
    // the reply while a modal box runs.
    if (internalErrorShown_)
        return;
    // Set before the box is queued, so further errors of the same step are logged without queuing
    // more boxes. The next start resets it.
    internalErrorShown_ = true;
    // The zero timer waits for the event loop, and with this as its context the box is dropped if
    // the dialog is destroyed first.
    QTimer::singleShot(
        0, this, [this, text] { message_(this, QMessageBox::Critical, QStringLiteral("BUG"), text, QMessageBox::Ok); });
}

void SimulationDlg::closeEvent(QCloseEvent *event)
{
    // With no run in progress there is nothing to stop and nothing to ask.
    if (!stateMachine_->isRunning()) {
        event->accept();
        return;
    }
    const QMessageBox::StandardButton answer =
        message_(this, QMessageBox::Warning, QStringLiteral("Simulation"),
                 QStringLiteral("Closing the simulation dialog will stop the simulation, do you want to proceed?"),
                 QMessageBox::Yes | QMessageBox::No);
    if (answer != QMessageBox::Yes) {
        event->ignore();
        return;
    }
    if (!hostMode_) {
        // From the editor: the block is stopped and the dialog closes; the
        // program goes on. The link closes at once, so the stop frame goes
        // now in every state: it answers the held input, or the next one.
        manager_->sendStop();
        stateMachine_->stop();
        event->accept();
        return;
    }
    // In host mode closing ends the program, not just the dialog: the window disappears now and
    // the quit follows after QuitDelayMs, with the event loop still running in between.
    hide();
    manager_->requestStop();
    // In Pause and Step an input may be held with no evaluation coming to answer it, so the stop
    // is sent at once.
    if (currentState_ && (currentState_->id == SimulationState::Pause || currentState_->id == SimulationState::Step))
        manager_->sendStop();
    QTimer::singleShot(QuitDelayMs, QCoreApplication::instance(), &QCoreApplication::quit);
    // The window is already hidden and the timer ends the program, so the close itself is not
    // carried out.
    event->ignore();
}

void SimulationDlg::showDetails(QTreeWidgetItem *item)
{
    // A section or value entry leads up to its step, so selecting any part of a step shows the
    // whole text. The item is null when the tree has no current entry, for example after it was
    // cleared.
    while (item && item->parent())
        item = item->parent();
    if (item)
        ui_->eventDetailsTe->setPlainText(item->data(0, DetailsRole).toString());
    else
        ui_->eventDetailsTe->clear();
}

void SimulationDlg::appendLog(const QString &text)
{
    ui_->logTe->appendPlainText(text);
    ui_->logTe->ensureCursorVisible();
}
