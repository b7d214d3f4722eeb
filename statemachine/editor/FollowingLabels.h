#ifndef ORV_EDITOR_FOLLOWINGLABELS_H
#define ORV_EDITOR_FOLLOWINGLABELS_H

class CompositeCommand;

// The labels of every transition whose line a finished gesture moved follow
// that line: each keeps its place beside its half of the line. The step
// holds the gesture's recorded moves of ends and control points, which give
// the line as it was; the label moves are made now and added to the step,
// so that its undo puts the labels back exactly where they were. Labels the
// step moves itself, and hidden ones, stay where they are.
void addFollowingLabelMoves(CompositeCommand *step);

#endif
