#include "cli.h"

#include <stdexcept>

// Commands whose core parts are still being built answer with a clear failure.
namespace vns::cli {

int runRender(QStringList)
{
    throw std::runtime_error("render is not available yet");
}
int runFormats(QStringList)
{
    throw std::runtime_error("formats is not available yet");
}
int runMosaic(QStringList)
{
    throw std::runtime_error("mosaic is not available yet");
}
int runOpacity(QStringList)
{
    throw std::runtime_error("opacity is not available yet");
}

} // namespace vns::cli
