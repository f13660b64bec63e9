# Splits the native build's data folder for the web page (run with cmake -P at build time):
#   SOURCE  the native data folder
#   STAGE   what the page preloads before the game starts
#   SITE    the site, whose data/ folder gets the files fetched on demand
# The music leaves the preload and is served from the site (OnDemandFiles fetches a track the
# first time it plays, and lists it in on-demand-files.txt). Sprites keep only their 1x bake: the
# page draws at the canvas's CSS size, so the 2x bake would be picked only on a canvas over 2400
# CSS pixels wide, where the 1x bake, scaled with linear filtering, stands in (SpriteLoader uses
# the other bake when the wanted one is missing).

foreach(variable SOURCE STAGE SITE)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "WebData.cmake needs -D${variable}=...")
  endif()
endforeach()

file(REMOVE_RECURSE "${STAGE}" "${SITE}/data")
file(GLOB_RECURSE files RELATIVE "${SOURCE}" "${SOURCE}/*")
list(SORT files)
set(on_demand "")
foreach(file IN LISTS files)
  if(file MATCHES "^audio/music/[^/]+\\.ogg$")
    set(destination "${SITE}/data/${file}")
    string(APPEND on_demand "${file}\n")
  elseif(file MATCHES "@2x\\.png$")
    continue()
  else()
    set(destination "${STAGE}/${file}")
  endif()
  get_filename_component(folder "${destination}" DIRECTORY)
  file(MAKE_DIRECTORY "${folder}")
  file(COPY_FILE "${SOURCE}/${file}" "${destination}")
endforeach()
file(WRITE "${STAGE}/on-demand-files.txt" "${on_demand}")
