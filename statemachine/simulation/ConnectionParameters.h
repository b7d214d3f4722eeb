#ifndef ORV_SIMULATION_CONNECTIONPARAMETERS_H
#define ORV_SIMULATION_CONNECTIONPARAMETERS_H

#include <QString>

// What LocalConnectionManager::connectToServer needs to know.
struct ConnectionParameters
{
    QString name;                  // the local-socket server
    int bytesToRead = 0;           // size of one incoming frame; 0 or less: no framing
    bool quitOnDisconnect = false; // losing the connection ends the program
};

#endif
