#ifndef DESIGNER_PANELFILE_PANELFILENAMES_H
#define DESIGNER_PANELFILE_PANELFILENAMES_H

// Element and attribute names of panel files, shared by reader and writer.
namespace PanelFile {

inline constexpr char Gui[] = "gui";
inline constexpr char Version[] = "version";
inline constexpr char Inputs[] = "inputs";
inline constexpr char Outputs[] = "outputs";
inline constexpr char Port[] = "port";
inline constexpr char Frame[] = "frame";
inline constexpr char Element[] = "element";

inline constexpr char Name[] = "name";
inline constexpr char Type[] = "type";
inline constexpr char Size[] = "size";
inline constexpr char ScicosDesc[] = "scicosDesc";
inline constexpr char Width[] = "width";
inline constexpr char Height[] = "height";
inline constexpr char X[] = "x";
inline constexpr char Y[] = "y";
inline constexpr char Red[] = "red";
inline constexpr char Green[] = "green";
inline constexpr char Blue[] = "blue";
inline constexpr char Alpha[] = "alpha";
inline constexpr char DefaultFolder[] = "defaultFolder";

// The order in which attributes are written, whatever the order of the
// file that was read: a panel saved twice is the same bytes.
inline constexpr const char *AttributeOrder[] = {Version, Name,  Type,  Size, ScicosDesc, X,     Y,
                                                 Width,   Height, Red, Green, Blue,       Alpha, DefaultFolder};

// The property of an element's place in its frame (its extent is "size").
inline constexpr char Position[] = "position";

// Properties of elements that bound each other, and the value they bound.
inline constexpr char Minimum[] = "minimum";
inline constexpr char Maximum[] = "maximum";
inline constexpr char Value[] = "value";

} // namespace PanelFile

#endif
