// Deployment settings: values an installation sets and the code never holds
// (passwords, keys, service hosts).
//
// A key is looked up first in the environment as ZANTO_<KEY>, then in the
// settings file: the path in $ZANTO_SETTINGS, else zanto.conf beside the host
// executable. The file holds KEY=value lines; blanks around key and value are
// dropped, lines starting with "#" or ";" and lines without "=" are ignored,
// and a key given twice takes its last value. Nothing here logs or reports a
// value: errors name the key or the file only.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zanto::io {

// None when neither the environment nor the file has the key (a missing file
// has none). A file that exists but cannot be read raises zanto::Exception.
std::optional<std::string> Setting(std::string_view key);

// The settings file in use (it may not exist); empty when the host
// executable's folder cannot be read and $ZANTO_SETTINGS is not set.
std::string SettingsFilePath();

} // namespace zanto::io
