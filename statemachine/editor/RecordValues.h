#ifndef ORV_EDITOR_RECORDVALUES_H
#define ORV_EDITOR_RECORDVALUES_H

// Writes what every value record of a state or a transition shares with the
// model record it describes: the id, the priority and the font.
template <typename Id, typename Priority, typename Record, typename Data>
void copyCommonValues(const Record &record, Data *data)
{
    data->setId(Id(record.id));
    data->setPriority(Priority(record.priority));
    data->hmi().fontFamily = record.fontFamily;
    data->hmi().fontSize = record.fontSize;
}

#endif
