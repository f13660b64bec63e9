# Splits the native build's data folder for the web page (run with cmake -P at build time):
#   SOURCE  the native data folder
#   FONTS   the fonts cut down to the game's characters, preloaded instead of the whole ones
#   STAGE   what the page preloads before the game starts
#   SITE    the site, whose data/ folder gets the files fetched on demand
# The music and the sound effects leave the preload and are served from the site: OnDemandFiles
# fetches each the first time it is loaded, once the menu takes taps (a sound asked for before
# is heard once it has arrived); they are listed in on-demand-files.txt. Sprites keep only their 1x bake: the
# page draws at the canvas's CSS size, so the 2x bake would be picked only on a canvas over 2400
# CSS pixels wide, where the 1x bake, scaled with linear filtering, stands in (SpriteLoader uses
# the other bake when the wanted one is missing).

foreach(variable SOURCE FONTS STAGE SITE)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "WebData.cmake needs -D${variable}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${STAGE}" "${SITE}/data")
file(GLOB_RECURSE files RELATIVE "${SOURCE}" "${SOURCE}/*")
list(SORT files)
set(on_demand "")
foreach(file IN LISTS files)
  if(file MATCHES "^audio/(music/[^/]+\\.ogg|sfx/[^/]+\\.wav)$")
    set(destination "${SITE}/data/${file}")
    string(APPEND on_demand "${file}\n")
  elseif(file MATCHES "@2x\\.png$")
    continue()
  elseif(file MATCHES "^fonts/([^/]+\\.ttf)$")
    set(cut "${FONTS}/${CMAKE_MATCH_1}")
    if(NOT EXISTS "${cut}")
      message(FATAL_ERROR "${cut} is missing: the web build preloads only cut-down fonts")
    endif()
    file(MAKE_DIRECTORY "${STAGE}/fonts")
    file(COPY_FILE "${cut}" "${STAGE}/${file}")
    continue()
  else()
    set(destination "${STAGE}/${file}")
  endif()
  get_filename_component(folder "${destination}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${SOURCE}/${file}" "${destination}")
endforeach()
file(WRITE "${STAGE}/on-demand-files.txt" "${on_demand}")
