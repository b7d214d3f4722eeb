#ifndef ORV_SIMULATION_SIMULATIONCALLS_H
#define ORV_SIMULATION_SIMULATIONCALLS_H

#include <string>

class AttributeValueTable;

// Calls into the bound simulation library. A function that is not bound
// yields a neutral value: false, null and 0, an untouched table or value, an
// empty text. The library owns every buffer it returns; read it at once.

void simulationInit();
bool simulationDispatch(const void *input, int size, int eventsIn);

// Decode the library's input, output and local-variables records into table.
void simulationInput(AttributeValueTable &table);
void simulationOutput(AttributeValueTable &table);
void simulationLocalVariables(AttributeValueTable &table);

// The output record and its size; both untouched when not bound.
void simulationOutput(const void **data, int *size);

// Current state ids and the transition ids of the last step; null and 0 when
// not bound.
void simulationState(const int **ids, int *count);
void simulationTransition(const int **ids, int *count);

void simulationEventsInPorts(int *value);
void simulationEventsOutPorts(unsigned int *value);

std::string simulationLastError();

#endif
