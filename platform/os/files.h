#pragma once

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace gsk::os {

enum class FileAccess { OwnerOnly, Everyone };

/** All bytes of a regular file; none if it cannot be read. */
std::optional<std::string> readFile(const std::filesystem::path& file);

/** Gives the file this content by a rename, so a reader sees all of the old or all of the new.
 *  Missing folders are created. */
bool replaceFile(const std::filesystem::path& file, std::string_view bytes,
                 FileAccess access = FileAccess::OwnerOnly);

/** Creates an empty file that only its owner can use, unless the file exists. */
bool createPrivateFile(const std::filesystem::path& file);

/** Makes a file that a library opened close-on-exec. */
void keepFromChildren(std::FILE* file);

/** Lets only its owner read or write a file that a library opened. */
void keepPrivate(std::FILE* file);

/** Whether this process holds the file open. */
bool isOpenHere(const std::filesystem::path& file);

/** Creates the folder and its parents; true if it exists afterwards. */
bool createFolders(const std::filesystem::path& folder);

/** Creates the folder for its owner alone. False if it is a link or belongs to someone else. */
bool createPrivateFolder(const std::filesystem::path& folder);

/** This user's folder for sockets and shared tables; none if it cannot be made private. Its path
 *  may be longer than a socket address. */
std::optional<std::filesystem::path> privateRuntimeFolder();

/** This user's folder inside the temporary folder or, where another user has taken its name
 *  there, inside the user's cache folder; none if neither can be made private. */
std::optional<std::filesystem::path> privateTempFolder();

/** The user's home folder; empty if there is none. */
std::filesystem::path homeFolder();

/** Where the user's programs keep what they can make again; none without an absolute
 *  XDG_CACHE_HOME or a home folder. */
std::optional<std::filesystem::path> userCacheFolder();

/** Where the user's programs keep their data; none without an absolute XDG_DATA_HOME or a home
 *  folder. */
std::optional<std::filesystem::path> userDataFolder();

/** Where the user's programs keep their preferences. */
std::filesystem::path userConfigFolder();

}  // namespace gsk::os
