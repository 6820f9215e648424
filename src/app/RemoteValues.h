#pragma once
// Remote configuration values from a JSON file: {"Key": 1, "Other": "text"} (the defaults shipped in
// content/remote_defaults.json and the --remote-file of the command line).
#include <map>
#include <string>

#include "app/ContentFile.h"

namespace Zolvar {

// Adds the file's values to values, later files overriding earlier ones; throws ContentError naming
// the file and the key for anything but an object of integers and strings.
void ReadRemoteValues(const ContentFile& file, std::map<std::string, std::string>& values);

}  // namespace Zolvar
