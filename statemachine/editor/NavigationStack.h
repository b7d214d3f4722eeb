#ifndef ORV_EDITOR_NAVIGATIONSTACK_H
#define ORV_EDITOR_NAVIGATIONSTACK_H

#include <QObject>

#include <deque>

// Ids of the opened super states, oldest first, innermost on top.
class NavigationStack : public QObject
{
    Q_OBJECT
public:
    bool isEmpty() const { return stack_.empty(); }
    int top() const { return stack_.back(); }
    int size() const { return int(stack_.size()); }
    void push(int id) { stack_.push_back(id); }
    void pop() { stack_.pop_back(); }

signals:
    // Whether there is a level to return to.
    void SI_EnableNavigationArrow(bool enabled);

private:
    std::deque<int> stack_;
};

#endif
