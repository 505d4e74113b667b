#pragma once

#include "model.h"

namespace zanto::bindgen {

// The project's own attributes: what neither XSD nor WSDL holds.
inline constexpr const char* kZb = "urn:zanto:soap-binding";

void ReadSchemaFile(Model& m, const std::string& file, const std::string& stem);
void ReadWsdlFile(Model& m, const std::string& file, const std::string& stem);

} // namespace zanto::bindgen
