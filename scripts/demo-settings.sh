# Sourced by the main job and by update-docs.sh: the settings of the audible demo rendering —
# a FET compressor driven hard with make-up gain, the low mids cut, the highs lifted, a
# high-pass at 120 Hz, saturation and oversampling on.
demo_settings=(
  --set "Input Gain=6 dB"
  --set "Dyn. 1 Type=FET" --set "Dyn. 1 Thresh.=-40 dB" --set "Dyn. 1 Ratio=12"
  --set "Dyn. 1 Attack=0.2 ms" --set "Dyn. 1 Release=300 ms"
  --set "Hi Pass Freq.=120 Hz" --set "Low Mid Freq.=400 Hz" --set "Low Mid Gain=-6 dB"
  --set "Hi Shelf Gain=9 dB" --set "Hi Shelf Freq.=4000 Hz"
  --set "Analogue Sat. On/Off=on" --set "Oversampling=on" --set "Output Gain=4 dB"
)
