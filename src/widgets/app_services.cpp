/*
 * A copy in the data folder overrides the shipped file; the resource path is returned without
 * being checked.
 */
#include "app_services.h"

#include "core/data_folder.h"
#include "core/file_io.h"

namespace tickmind {

std::string FindDataFile(const AppServices& services, const std::string& name) {
    const std::string own = DataFile(services.dataFolder, name);
    if (FileExists(own)) return own;
    return DataFile(services.resourceFolder, name);
}

} // namespace tickmind
