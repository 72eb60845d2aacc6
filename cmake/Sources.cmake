# The plug-in's own sources, compiled once into the shared-code target.
set(TESSALINE_SOURCES
    Source/PluginProcessor.cpp
    Source/PluginEditor.cpp
    Source/display/DisplaySource.cpp
    Source/display/DisplayValues.cpp
    Source/ui/AboutPanel.cpp
    Source/ui/paint/EditorBackdrop.cpp
    Source/ui/paint/KeptEdgeTable.cpp
    Source/ui/paint/BilinearStretch.cpp
    Source/ui/paint/StillDrawingCache.cpp
    Source/ui/paint/WideRgbImage.cpp
    Source/ui/paint/PixelRows.cpp
    Source/ui/paint/DeviceCanvas.cpp
    Source/ui/paint/ComponentPaintingCache.cpp
    Source/ui/paint/StrokeOutlineCache.cpp
    Source/ui/Theme.cpp
    Source/ui/LiquidLook.cpp
    Source/ui/Knob.cpp
    Source/ui/KnobPainter.cpp
    Source/ui/KnobAttachment.cpp
    Source/ui/PillToggle.cpp
    Source/ui/TabBar.cpp
    Source/ui/InfoButton.cpp
    Source/ui/LinkOpener.cpp
    Source/ui/FrameFlusher.cpp
    Source/ui/LiquidMeter.cpp
    Source/ui/WaveDisplay.cpp
    Source/ui/WaveGeometry.cpp
    Source/state/UserSettings.cpp
    Source/state/UserFolders.cpp
    Source/state/FolderCopy.cpp
    Source/ui/PresetBar.cpp
    Source/ui/PaintedButton.cpp
    Source/ui/WrappingFocusTraverser.cpp
    Source/dsp/AnalogSaturation.cpp
    Source/dsp/BandKernel.cpp
    Source/dsp/Kernel.cpp
    Source/dsp/Lcg.cpp
    Source/dsp/BandpassSVF.cpp
    Source/dsp/BandTargets.cpp
    Source/dsp/WaveTargets.cpp
    Source/dsp/BandWave.cpp
    Source/dsp/VectorMath.cpp
    Source/dsp/FilterBank.cpp
    Source/dsp/HalfBandFilter.cpp
    Source/dsp/Modulator.cpp
    Source/dsp/SampleDelay.cpp
    Source/dsp/TanhCurve.cpp
    Source/dsp/WaveClock.cpp
    Source/dsp/WaveShape.cpp
    Source/params/ParameterLayout.cpp
    Source/params/ToggleParameter.cpp
    Source/params/WaveParameters.cpp
    Source/presets/FactoryPresets.cpp
    Source/presets/PresetManager.cpp
    Source/presets/UserPresetList.cpp
    Source/presets/RandomPreset.cpp
    Source/params/ValueText.cpp)
list(TRANSFORM TESSALINE_SOURCES PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/")

# The engine never reads floating-point exception flags; without that promise the compiler may
# not turn comparisons into vector selects. Unlike fast-math this keeps infinities and NaN exact.
set(_tessaline_dsp_sources ${TESSALINE_SOURCES})
list(FILTER _tessaline_dsp_sources INCLUDE REGEX "/Source/dsp/")
set_property(SOURCE ${_tessaline_dsp_sources} APPEND PROPERTY COMPILE_OPTIONS
             $<$<NOT:$<CXX_COMPILER_ID:MSVC>>:-fno-trapping-math>)
