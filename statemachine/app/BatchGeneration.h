#ifndef ORV_APP_BATCHGENERATION_H
#define ORV_APP_BATCHGENERATION_H

class QObject;

// The batch generators of "-target" and "-microdaq".
namespace BatchGeneration {

enum Kind { Target, MicroDAQ };

// Creates the generator of kind as a child of parent and runs it; it ends
// the program itself when it has finished.
void start(Kind kind, QObject *parent);

} // namespace BatchGeneration

#endif
