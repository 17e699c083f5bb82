#pragma once

namespace gsk::skin {

/** Makes the skin's files readable as ":/skin/NAME" and gives the application its style sheet,
 *  which is every ".qss" file in the order of their names. Only the first call does anything.
 *
 *  The skin is the archive built into the program, with "skin.zip" beside the program laid over it.
 *  A damaged "skin.zip" is logged and passed over. */
void mountArchive();

}  // namespace gsk::skin
