#ifndef ORV_SIMULATION_SIMULATIONSTATE_H
#define ORV_SIMULATION_SIMULATIONSTATE_H

#include <QState>

// A control state of the simulation dialog, told apart by its id.
class SimulationState : public QState
{
    Q_OBJECT
public:
    enum Id { Play = 0, Pause = 1, Step = 2 };

    SimulationState(QState *parent, int id) : QState(parent), id(id) {}

    const int id;
};

#endif
