/*
 * Forwards calls to the functions held by simulationEntryPoints(), testing each pointer before
 * use. The entry points are looked up anew in each call, so no pointer is kept here between calls.
 * Records go through decodeRecord into a table, and id lists through readIds.
 */
#include "simulation/SimulationCalls.h"

#include "simulation/SimulationEntryPoints.h"

#include "Common/AttributeValueTable.h"

namespace {

void decodeRecord(SimulationEntryPoints::Buffer function, AttributeValueTable &table)
{
    // Unbound leaves the table as it was, whereas a bound function that returns null still reaches
    // decode, with size 0.
    if (!function)
        return;
    int size = 0;
    const void *data = function(&size);
    table.decode(static_cast<const char *>(data), data ? size : 0);
}

void readIds(SimulationEntryPoints::Ids function, const int **ids, int *count)
{
    // Both results are set, so a caller that tests the pointer or loops over the count sees an
    // empty list.
    if (!function) {
        *ids = nullptr;
        *count = 0;
        return;
    }
    *ids = function(count);
}

} // namespace

void simulationInit()
{
    if (auto init = simulationEntryPoints().init)
        init();
}

bool simulationDispatch(const void *input, int size, int eventsIn)
{
    auto dispatch = simulationEntryPoints().dispatch;
    // False means either that nothing is bound or that the library's dispatch returned false.
    return dispatch && dispatch(input, size, eventsIn);
}

void simulationInput(AttributeValueTable &table)
{
    decodeRecord(simulationEntryPoints().input, table);
}

void simulationOutput(AttributeValueTable &table)
{
    decodeRecord(simulationEntryPoints().output, table);
}

void simulationLocalVariables(AttributeValueTable &table)
{
    decodeRecord(simulationEntryPoints().localVariables, table);
}

void simulationOutput(const void **data, int *size)
{
    if (auto output = simulationEntryPoints().output)
        *data = output(size);
}

void simulationState(const int **ids, int *count)
{
    readIds(simulationEntryPoints().state, ids, count);
}

void simulationTransition(const int **ids, int *count)
{
    readIds(simulationEntryPoints().transition, ids, count);
}

void simulationEventsInPorts(int *value)
{
    if (auto eventsIn = simulationEntryPoints().eventsInPorts)
        *value = eventsIn();
}

void simulationEventsOutPorts(unsigned int *value)
{
    if (auto eventsOut = simulationEntryPoints().eventsOutPorts)
        *value = eventsOut();
}

std::string simulationLastError()
{
    auto lastError = simulationEntryPoints().lastError;
    const char *text = lastError ? lastError() : nullptr;
    // A std::string must not be built from a null pointer, so null becomes an empty text.
    return text ? std::string(text) : std::string();
}
