# The Theme folder's files, relative to VadiziRO/. Every file is listed.
list(APPEND VADIZIRO_SOURCES
    Theme/Calm.cpp
    Theme/Calm.h
    Theme/ControlsStyle.cpp
    Theme/ControlsStyle.h
    Theme/ColorMath.cpp
    Theme/ColorMath.h
    Theme/DesktopAppearance.cpp
    Theme/DesktopAppearance.h
    Theme/Fonts.cpp
    Theme/Fonts.h
    Theme/IconProvider.cpp
    Theme/IconProvider.h
    Theme/Icons.cpp
    Theme/Icons.h
    Theme/Palette.cpp
    Theme/Palette.h
    Theme/SoftGlow.cpp
    Theme/SoftGlow.h
    Theme/SoftShadow.cpp
    Theme/SoftShadow.h
    Theme/TypeSize.cpp
    Theme/TypeSize.h
)
list(APPEND VADIZIRO_QML
)
