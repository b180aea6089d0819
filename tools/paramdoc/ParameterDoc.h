// The parameter reference as Markdown, written from a plug-in instance's parameter records
// and the attack and release ranges of each dynamics type, and the block of a document that
// holds it (between two marker lines).
#pragma once

#include <optional>
#include <string>

class IPlugBase;

namespace tdl::paramdoc {

inline constexpr const char* kBeginMarker = "<!-- parameter-table:begin -->";
inline constexpr const char* kEndMarker = "<!-- parameter-table:end -->";

// One table row per parameter (index, name, kind, minimum, maximum, default, step, unit,
// value texts), then the attack and release ranges per dynamics type. Ends with a newline.
std::string ParameterReference(const IPlugBase& plug);

// The text between the line after kBeginMarker and the line of kEndMarker; nullopt when the
// markers are missing or out of order.
std::optional<std::string> MarkedBlock(const std::string& document);

// The document with its marked block replaced; nullopt as for MarkedBlock.
std::optional<std::string> ReplaceMarkedBlock(const std::string& document, const std::string& block);

} // namespace tdl::paramdoc
