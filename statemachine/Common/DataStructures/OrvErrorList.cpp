/*
 * Keeps error records in a deque, so that new ones join at the back while takeFirst removes from
 * the front without shifting the rest.
 */
#include "Common/DataStructures/OrvErrorList.h"

#include "Common/Assert.h"

#include <iterator>

void OrvErrorList::clear()
{
    errors_.clear();
}

bool OrvErrorList::hasErrors() const
{
    return !errors_.empty();
}

void OrvErrorList::add(const OrvError &error)
{
    errors_.push_back(error);
}

void OrvErrorList::append(OrvErrorList &other)
{
    ORV_ASSERT(&other != this);
    errors_.insert(errors_.end(), std::make_move_iterator(other.errors_.begin()),
                   std::make_move_iterator(other.errors_.end()));
    // Moving leaves the old records in place with unspecified text, so they still have to be
    // dropped.
    other.errors_.clear();
}

OrvError OrvErrorList::takeFirst()
{
    if (errors_.empty())
        return OrvError();
    OrvError first = std::move(errors_.front());
    errors_.pop_front();
    return first;
}

std::string OrvErrorList::toString() const
{
    std::string text;
    for (const OrvError &error : errors_)
        text += "- " + error.message + "\n";
    return text;
}
