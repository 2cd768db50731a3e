#include "files/bundle/FilesPosition.h"

namespace TYG
{
    bool FilesPosition::operator<(const FilesPosition& other) const
    {
        return getGlobalPosition() < other.getGlobalPosition();
    }
}
