// The download side of the mobile manager. Least forms: the transfer steps are not built
// yet, so nothing is requested and the answers are neutral.

#include "files/dlc/DlcManagerMobile.h"

namespace TYG
{
    void DlcManagerMobile::refresh()
    {
        DlcManager::refresh();
    }

    uint32_t DlcManagerMobile::downloadContent(int32_t episode)
    {
        (void)episode;
        return eDownload_notDownloadable;
    }

    int32_t DlcManagerMobile::getDownloadProgress(int32_t episode)
    {
        (void)episode;
        return 0;
    }

    void DlcManagerMobile::update() {}

    void DlcManagerMobile::checkEpisodeSignatures() {}

    void DlcManagerMobile::checkPendingDownloads() {}

    void DlcManagerMobile::registerBundles() {}
}
