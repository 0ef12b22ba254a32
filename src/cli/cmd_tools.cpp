#include "cli.h"

#include <stdexcept>

namespace vns::cli {

int runMosaic(QStringList)
{
    throw std::runtime_error("mosaic is not available yet");
}
int runOpacity(QStringList)
{
    throw std::runtime_error("opacity is not available yet");
}

} // namespace vns::cli
