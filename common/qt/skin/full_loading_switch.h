#pragma once

#include <QPointer>

#include "common/qt/skin/zk_loading.h"

namespace gsk {

/** Keeps a library's one ZkFullLoading, which is made when it is first shown. */
class FullLoadingSwitch {
 public:
  void showFullLoading(bool show);

 private:
  QPointer<ZkFullLoading> overlay_;
};

}  // namespace gsk
